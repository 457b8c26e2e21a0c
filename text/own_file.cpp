// Reading and writing our own small files by a UTF-16 path.
#include "text/own_file.h"

#include <filesystem>
#include <fstream>

#include "text/replace_file.h"

namespace {

// Both public functions turn their UTF-16 path into a filesystem path through toPath and then do
// the file work in a try block of their own. Exceptions from either step end as an empty result or
// false.
std::optional<std::filesystem::path> toPath(const std::u16string& path) {
  if (path.empty()) return std::nullopt;
  try {
    return std::filesystem::path(path);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> readFileStart(const std::u16string& path, std::size_t maxBytes) {
  const std::optional<std::filesystem::path> file = toPath(path);
  if (!file) return std::nullopt;
  try {
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content(maxBytes, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // Cuts the buffer to what was read: a 10-byte file with maxBytes 100 gives 10 bytes, and an
    // empty file gives an empty string, not nothing.
    content.resize(static_cast<std::size_t>(in.gcount()));
    return content;
  } catch (...) {
    return std::nullopt;
  }
}

bool replaceOwnFile(const std::u16string& path, std::string_view bytes) {
  const std::optional<std::filesystem::path> target = toPath(path);
  if (!target) return false;
  try {
    return replaceFileContents(*target, bytes);
  } catch (...) {
    return false;
  }
}
