// The cache file's place in the roaming application-data folder.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "cpi/cpi_update.h"
#include "text/wide_view.h"

std::u16string cpiCachePath() {
  PWSTR roaming = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming);
  std::u16string folder;
  if (SUCCEEDED(result) && roaming != nullptr) folder = asU16(roaming);
  CoTaskMemFree(roaming);
  if (folder.empty()) return {};
  folder += u"\\tavren";
  // Usually there already; a folder that cannot be made shows when the file is opened.
  CreateDirectoryW(asWide(folder), nullptr);
  return folder + u"\\cpi_cache.txt";
}
