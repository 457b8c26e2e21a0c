// The whole-file read of a workbook: Win32 on Windows, POSIX elsewhere.
#include "xlsx/read_whole_file.h"

#include <new>

#include "text/long_path.h"
#include "xlsx/zip_archive.h"

#ifdef _WIN32
#include <windows.h>

namespace {

HANDLE openForReading(const wchar_t* path) {
  // The file is read once, whole, and never written, so every other use is
  // admitted: a spreadsheet program holds the workbook it shows open for
  // writing, and a user loads an export they still have open in it.
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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

// A pipe, a console or another device answers to the same calls as a file
// but may block or never end; only a file on a disk is read.
bool isRegularFile(HANDLE file) {
  if (GetFileType(file) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(file, &information)) return false;
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

ReadFault readOpenFile(HANDLE file, std::vector<std::uint8_t>& out) {
  if (!isRegularFile(file)) return ReadFault::UnreadableFile;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) return ReadFault::UnreadableFile;
  if (static_cast<std::uint64_t>(size.QuadPart) > kMaxArchiveFileSize) return ReadFault::OverBudget;
  const DWORD wanted = static_cast<DWORD>(size.QuadPart);
  try {
    out.resize(wanted);
  } catch (const std::bad_alloc&) {
    return ReadFault::OutOfMemory;
  }
  DWORD read = 0;
  if (!ReadFile(file, out.data(), wanted, &read, nullptr) || read != wanted) {
    return ReadFault::UnreadableFile;
  }
  return ReadFault::None;
}

}  // namespace

ReadFault readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  out.clear();
  const std::wstring& widePath = path.native();
  if (widePath.empty() || widePath.find(L'\0') != std::wstring::npos)
    return ReadFault::UnreadableFile;
  HANDLE file = openForReading(widePath.c_str());
  if (file == INVALID_HANDLE_VALUE) file = openWithFullPath(widePath.c_str());
  // A long path opens in the extended-length form even where the system's
  // long-path setting is off.
  if (file == INVALID_HANDLE_VALUE) file = openForReading(openablePath(path).c_str());
  if (file == INVALID_HANDLE_VALUE) return ReadFault::UnreadableFile;
  const ReadFault fault = readOpenFile(file, out);
  CloseHandle(file);
  if (fault != ReadFault::None) out.clear();
  return fault;
}

std::filesystem::path pathFromText(const std::u16string& text) {
  return std::filesystem::path(std::wstring(text.begin(), text.end()));
}

#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/unicode.h"

namespace {

// Opened without blocking, so that a pipe without a writer cannot hold the
// open; once the file is known to be regular, reads block as usual.
int openRegularFile(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info;
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

ReadFault readOpenFile(int fd, std::vector<std::uint8_t>& out) {
  struct stat info;
  if (fstat(fd, &info) != 0 || info.st_size < 0) return ReadFault::UnreadableFile;
  if (static_cast<std::uint64_t>(info.st_size) > kMaxArchiveFileSize) return ReadFault::OverBudget;
  const std::size_t wanted = static_cast<std::size_t>(info.st_size);
  try {
    out.resize(wanted);
  } catch (const std::bad_alloc&) {
    return ReadFault::OutOfMemory;
  }
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t n = ::read(fd, out.data() + done, wanted - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ReadFault::UnreadableFile;  // error, or the file shrank under us
    done += static_cast<std::size_t>(n);
  }
  return ReadFault::None;
}

}  // namespace

ReadFault readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  out.clear();
  const std::string& narrow = path.native();
  if (narrow.empty() || narrow.find('\0') != std::string::npos) return ReadFault::UnreadableFile;
  const int fd = openRegularFile(narrow.c_str());
  if (fd < 0) return ReadFault::UnreadableFile;
  const ReadFault fault = readOpenFile(fd, out);
  ::close(fd);
  if (fault != ReadFault::None) out.clear();
  return fault;
}

std::filesystem::path pathFromText(const std::u16string& text) {
  return std::filesystem::path(wideToUtf8(text));
}
#endif

ReadFault readWholeFile(const std::u16string& path, std::vector<std::uint8_t>& out) {
  return readWholeFile(pathFromText(path), out);
}
