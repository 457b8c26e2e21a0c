#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "xlsx/zip_archive.h"

#ifdef _WIN32
#include <windows.h>

namespace {

HANDLE openForReading(const wchar_t* path) {
  // Other readers are admitted, writers are not: a file being written is refused.
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Some relative forms only open once made absolute.
HANDLE openWithFullPath(const wchar_t* path) {
  const DWORD needed = GetFullPathNameW(path, 0, nullptr, nullptr);
  if (needed == 0) return INVALID_HANDLE_VALUE;
  std::wstring full(needed, L'\0');
  const DWORD written = GetFullPathNameW(path, needed, full.data(), nullptr);
  if (written == 0 || written >= needed) return INVALID_HANDLE_VALUE;
  full.resize(written);
  return openForReading(full.c_str());
}

bool readOpenFile(HANDLE file, std::vector<std::uint8_t>& out) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) return false;
  if (size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > kMaxArchiveFileSize) {
    return false;
  }
  const DWORD wanted = static_cast<DWORD>(size.QuadPart);
  try {
    out.resize(wanted);
  } catch (const std::bad_alloc&) {
    return false;
  }
  DWORD read = 0;
  if (!ReadFile(file, out.data(), wanted, &read, nullptr)) return false;
  return read == wanted;
}

}  // namespace

bool readWholeFile(const std::u16string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  const auto* widePath = reinterpret_cast<const wchar_t*>(path.c_str());
  HANDLE file = openForReading(widePath);
  if (file == INVALID_HANDLE_VALUE) file = openWithFullPath(widePath);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = readOpenFile(file, out);
  CloseHandle(file);
  if (!ok) out.clear();
  return ok;
}

#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/unicode.h"

namespace {

bool readOpenFile(int fd, std::vector<std::uint8_t>& out) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > kMaxArchiveFileSize) {
    return false;
  }
  const std::size_t wanted = static_cast<std::size_t>(info.st_size);
  try {
    out.resize(wanted);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t n = ::read(fd, out.data() + done, wanted - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // error, or the file shrank under us
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool readWholeFile(const std::u16string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  const std::string narrow = wideToUtf8(path);
  if (narrow.empty() || narrow.find('\0') != std::string::npos) return false;
  const int fd = ::open(narrow.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = readOpenFile(fd, out);
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}
#endif
