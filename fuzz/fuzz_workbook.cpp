// Workbooks from any byte string. An input that starts like a ZIP archive is
// opened as one; anything else is split at "\0\0" into the workbook part, its
// relationships, the shared strings and the sheets, which are stored in a
// fresh archive, so the mutations reach the XML scanning directly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/split_parts.h"
#include "support/xlsx_builder.h"
#include "xlsx/workbook.h"

namespace {

std::vector<std::uint8_t> archiveFromParts(const std::vector<std::string>& parts) {
  static const char* const kNames[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                       "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml",
                                       "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"};
  std::vector<ZipMember> members;
  for (std::size_t i = 0; i < parts.size(); ++i) members.push_back({kNames[i], parts[i]});
  return buildStoredZip(members);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (!looksLikeArchive(data, size)) {
    bytes = archiveFromParts(
        splitParts(std::string_view(reinterpret_cast<const char*>(data), size), 6));
  }
  Workbook workbook;
  if (!workbook.openBytes(std::move(bytes))) return 0;
  for (std::size_t i = 0; i < workbook.sheetNames.size(); ++i) {
    SheetTable table;
    workbook.loadSheet(i, table);
  }
  return 0;
}
