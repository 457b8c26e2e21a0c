// The cache file's place in the roaming application-data folder.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "cpi/cpi_update.h"

std::u16string cpiCachePath() {
  PWSTR roaming = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming);
  std::wstring folder;
  if (SUCCEEDED(result) && roaming != nullptr) folder = roaming;
  CoTaskMemFree(roaming);
  if (folder.empty()) return {};
  folder += L"\\tavren";
  // Usually there already; a folder that cannot be made shows when the file is opened.
  CreateDirectoryW(folder.c_str(), nullptr);
  folder += L"\\cpi_cache.txt";
  return std::u16string(folder.begin(), folder.end());
}
