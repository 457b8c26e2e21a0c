// The replacing move on POSIX systems: rename is atomic within one folder.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cpi/file_replace.h"

std::filesystem::path temporaryPathBeside(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".";
  temporary += std::to_string(getpid());
  temporary += ".tmp";
  return temporary;
}

bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}
