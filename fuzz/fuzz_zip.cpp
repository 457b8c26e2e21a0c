// Any byte string as a ZIP archive: list it, then extract every entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xlsx/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ZipArchive archive;
  if (archive.loadBytes(std::vector<std::uint8_t>(data, data + size)) != ReadFault::None) return 0;
  std::string contents;
  for (const ZipEntry& entry : archive.entries) {
    // Whatever the entry, extractPart answers with its contents or a fault, never both.
    if (archive.extractPart(entry.name, contents) != ReadFault::None && !contents.empty())
      __builtin_trap();
  }
  return 0;
}
