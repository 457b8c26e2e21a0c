// Replacing a file's contents on Windows: a CREATE_NEW temporary file, then MoveFileExW over the target.
#include <windows.h>

#include <string>

#include "text/long_path.h"
#include "text/replace_file.h"

namespace {

// Sorts the target by kind and then writes it in one of two ways. replaceFileContents refuses a
// folder, writes a device in place, and sends a disk file or a missing one to writeAndReplace,
// which fills a temporary file and moves it over the target. Both ways go through writeAll, which
// reports success only once all bytes are taken.
bool writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a 32-bit count, so larger contents go out in pieces of at most 2^30 bytes; 3
    // GiB needs at least three calls.
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

enum class TargetKind { Missing, DiskFile, Folder, Device };

// A name of the device namespace ("\\.\pipe\…", "\\.\COM1") is a device: it is not
// opened to look, since opening a pipe takes up the one client it waits for.
bool isDeviceName(const std::filesystem::path& target) {
  return target.native().rfind(L"\\\\.\\", 0) == 0;
}

TargetKind targetKind(const std::filesystem::path& target) {
  if (isDeviceName(target)) return TargetKind::Device;
  // Access 0 is enough to query the attributes and does not clash with other users of the file;
  // FILE_FLAG_BACKUP_SEMANTICS is what lets a folder be opened.
  HANDLE file = CreateFileW(target.c_str(), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return TargetKind::Missing;
  // Stays Device when the handle is not on a disk or its information cannot be read.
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
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    created = temporaryPathBeside(target, GetCurrentProcessId(), attempt);
    // CREATE_NEW fails on a name already taken, so an existing file is not overwritten.
    HANDLE file = CreateFileW(created.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    // Only a taken name is worth another attempt; other errors end the loop at once.
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

bool writeAndReplace(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path temporary;
  HANDLE file = createTemporary(target, temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Flushed before the move, so that the target's name does not come to stand for contents still
  // waiting in the cache.
  const bool written = writeAll(file, bytes) && FlushFileBuffers(file) != 0;
  // The temporary file was opened without sharing, so it must be closed before MoveFileExW can
  // rename it.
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

bool replaceFileContents(const std::filesystem::path& given, std::string_view bytes) {
  if (given.empty()) return false;
  // Converted before anything else, since the temporary name is built from this path and so keeps
  // its prefix.
  const std::filesystem::path target = openablePath(given);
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

