// Any byte string as a ZIP archive: list it, then extract every entry.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "xlsx/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ZipArchive archive;
  if (!archive.openBytes(std::vector<std::uint8_t>(data, data + size))) return 0;
  for (const ZipEntry& entry : archive.entries) archive.extract(entry.name);
  return 0;
}
