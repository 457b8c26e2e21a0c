#pragma once
// The local test servers' ports as cpi_test_servers.py wrote them, and small text helpers of the Wine web tests.
#include <fstream>
#include <map>
#include <string>

// Name to port, from the file that cpi_test_servers.py wrote for this run.
inline std::map<std::string, std::string> serverPortsOf(const std::string& file) {
  std::map<std::string, std::string> ports;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) ports[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return ports;
}

inline std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }
inline std::wstring wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

inline bool endsWith(const std::u16string& text, const std::u16string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
