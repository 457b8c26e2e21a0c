// Replacing a file's contents on POSIX: an O_EXCL temporary file, then a rename, atomic within one folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "text/replace_file.h"

namespace {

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
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    created = temporaryPathBeside(target, static_cast<unsigned long>(::getpid()), attempt);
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

