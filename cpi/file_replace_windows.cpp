// The replacing move on Windows: MoveFileExW over the existing file, in one step.
#include <windows.h>

#include <string>

#include "cpi/file_replace.h"

std::filesystem::path temporaryPathBeside(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += L".";
  temporary += std::to_wstring(GetCurrentProcessId());
  temporary += L".tmp";
  return temporary;
}

bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}
