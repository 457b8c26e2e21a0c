// The workbook test for the report's path: the name's ending, the first bytes of an existing file.
#include "app/report_target.h"

#include "text/ascii_case.h"

#ifdef _WIN32
#include <windows.h>

#include "text/long_path.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

bool endsWithNoCase(std::u16string_view text, std::u16string_view ending) {
  return text.size() >= ending.size() &&
         equalsNoCase(text.substr(text.size() - ending.size()), ending);
}

#ifdef _WIN32
std::string readOpenFileHead(HANDLE file, std::size_t count) {
  if (GetFileType(file) != FILE_TYPE_DISK) return {};
  std::string bytes(count, '\0');
  DWORD read = 0;
  if (!ReadFile(file, bytes.data(), static_cast<DWORD>(count), &read, nullptr)) return {};
  bytes.resize(read);
  return bytes;
}
#else
// Opened without blocking, so that a pipe put in the file's place after the
// first look cannot hold the open; the open file itself is checked again.
std::string readOpenFileHead(int fd, std::size_t count) {
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return {};
  std::string bytes(count, '\0');
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, bytes.data() + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}
#endif

}  // namespace

bool hasWorkbookName(std::u16string_view path) {
  while (!path.empty() && (path.back() == u'.' || path.back() == u' ')) path.remove_suffix(1);
  for (const std::u16string_view ending : {u".xlsx", u".xlsm", u".xlsb", u".xls", u".ods"}) {
    if (endsWithNoCase(path, ending)) return true;
  }
  return false;
}

bool startsLikeWorkbook(std::string_view firstBytes) {
  for (const std::string_view signature :
       {std::string_view("PK\x03\x04", 4), std::string_view("PK\x05\x06", 4),
        std::string_view("PK\x07\x08", 4),
        std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)}) {
    if (firstBytes.substr(0, signature.size()) == signature) return true;
  }
  return false;
}

#ifdef _WIN32
std::string readFileHead(const std::filesystem::path& path, std::size_t count) {
  const std::wstring& widePath = path.native();
  if (widePath.empty() || widePath.find(L'\0') != std::wstring::npos) return {};
  // Every other use is admitted: a spreadsheet program holds the workbook it
  // shows open for writing.
  HANDLE file = CreateFileW(openablePath(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes = readOpenFileHead(file, count);
  CloseHandle(file);
  return bytes;
}
#else
std::string readFileHead(const std::filesystem::path& path, std::size_t count) {
  const std::string& narrow = path.native();
  if (narrow.empty() || narrow.find('\0') != std::string::npos) return {};
  // A device is not even opened: for some, an open alone does something.
  struct stat info;
  if (::stat(narrow.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  const int fd = ::open(narrow.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {};
  std::string bytes = readOpenFileHead(fd, count);
  ::close(fd);
  return bytes;
}
#endif

bool isWorkbookTarget(std::u16string_view shownPath, const std::filesystem::path& file) {
  return hasWorkbookName(shownPath) ||
         startsLikeWorkbook(readFileHead(file, kWorkbookSignatureLength));
}
