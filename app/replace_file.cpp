#include "app/replace_file.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace {

// Beside the target, so that the final rename stays within one file system.
// The process number keeps two runs apart, the attempt one run's retries.
std::filesystem::path temporaryPath(const std::filesystem::path& target, unsigned long process,
                                    int attempt) {
  const std::string name =
      ".tavren-" + std::to_string(process) + "-" + std::to_string(attempt) + ".tmp";
  return target.parent_path() / name;
}

constexpr int kNameAttempts = 100;

#ifdef _WIN32

bool writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

enum class TargetKind { Missing, DiskFile, Folder, Device };

TargetKind targetKind(const std::filesystem::path& target) {
  HANDLE file = CreateFileW(target.c_str(), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return TargetKind::Missing;
  TargetKind kind = TargetKind::Device;
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information)) {
    kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TargetKind::Folder
                                                                          : TargetKind::DiskFile;
  }
  CloseHandle(file);
  return kind;
}

bool writeInPlace(const std::filesystem::path& target, std::string_view bytes) {
  HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = writeAll(file, bytes);
  return CloseHandle(file) != 0 && written;
}

HANDLE createTemporary(const std::filesystem::path& target, std::filesystem::path& created) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    created = temporaryPath(target, GetCurrentProcessId(), attempt);
    HANDLE file = CreateFileW(created.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

bool writeAndReplace(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path temporary;
  HANDLE file = createTemporary(target, temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = writeAll(file, bytes) && FlushFileBuffers(file) != 0;
  const bool closed = CloseHandle(file) != 0;
  if (written && closed &&
      MoveFileExW(temporary.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace

bool replaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
  if (target.empty()) return false;
  switch (targetKind(target)) {
    case TargetKind::Folder:
      return false;
    case TargetKind::Device:
      return writeInPlace(target, bytes);
    case TargetKind::Missing:
    case TargetKind::DiskFile:
      break;
  }
  return writeAndReplace(target, bytes);
}

#else

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool writeInPlace(const std::filesystem::path& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes);
  return ::close(fd) == 0 && written;
}

// Created with the mode a new file would get, so that the user's umask applies.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& created) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    created = temporaryPath(target, static_cast<unsigned long>(::getpid()), attempt);
    const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  return -1;
}

// `existing` is the target's status when there is a file to replace, whose
// permissions the new file keeps.
bool writeAndReplace(const std::filesystem::path& target, std::string_view bytes,
                     const struct stat* existing) {
  std::filesystem::path temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return false;
  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (existing != nullptr && ::fchmod(fd, existing->st_mode & 07777) != 0) written = false;
  const bool closed = ::close(fd) == 0;
  if (written && closed && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

// A link is followed, so that the file it leads to gets the new contents and
// the link stays a link.
std::filesystem::path followLink(const std::filesystem::path& target) {
  struct stat link;
  if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return target;
  char* resolved = ::realpath(target.c_str(), nullptr);
  if (resolved == nullptr) return target;
  std::filesystem::path path(resolved);
  std::free(resolved);
  return path;
}

}  // namespace

bool replaceFileContents(const std::filesystem::path& given, std::string_view bytes) {
  if (given.empty()) return false;
  struct stat info;
  if (::stat(given.c_str(), &info) != 0) {
    return errno == ENOENT && writeAndReplace(given, bytes, nullptr);
  }
  if (S_ISDIR(info.st_mode)) return false;
  if (!S_ISREG(info.st_mode)) return writeInPlace(given, bytes);
  // A file the user may not write is not replaced behind its back.
  if (::access(given.c_str(), W_OK) != 0) return false;
  return writeAndReplace(followLink(given), bytes, &info);
}

#endif
