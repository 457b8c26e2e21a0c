// Whether two paths name one file, as the file system itself tells.
#include "text/same_file.h"

#include "text/long_path.h"

#ifdef _WIN32
#include <windows.h>

namespace {

struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
};

// Asks for no access at all, so that neither a file in use nor a folder is refused.
bool identify(const std::filesystem::path& path, FileIdentity& identity) {
  HANDLE file = CreateFileW(openablePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  CloseHandle(file);
  if (!known) return false;
  identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh,
              information.nFileIndexLow};
  return true;
}

}  // namespace

bool isSameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  FileIdentity a;
  FileIdentity b;
  if (!identify(first, a) || !identify(second, b)) return false;
  return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

#else
#include <sys/stat.h>

bool isSameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  // stat opens nothing, so a pipe cannot block here.
  struct stat a;
  struct stat b;
  if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
#endif
