// Workbooks from any byte string, each sheet read whole and as a stream, which must agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/split_parts.h"
#include "support/xlsx_builder.h"
#include "xlsx/element_window.h"
#include "xlsx/workbook.h"
#include "xlsx/xml_namespaces.h"

// An input that starts like a ZIP archive is opened as one; anything else is split at "\0\0" into
// the workbook part, its relationships, the shared strings and the sheets, which are stored in a
// fresh archive, so the mutations reach the XML scanning directly. Each sheet's text is also fed to
// the streaming window in small pieces, which must deliver the elements of the whole text (or give
// up).

namespace {

std::vector<std::uint8_t> archiveFromParts(const std::vector<std::string>& parts) {
  static const char* const kNames[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                       "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml",
                                       "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"};
  std::vector<ZipMember> members;
  for (std::size_t i = 0; i < parts.size(); ++i) members.push_back({kNames[i], parts[i]});
  return buildStoredZip(members);
}

bool sameTables(const SheetTable& a, const SheetTable& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t r = 0; r < a.size(); ++r) {
    if (a[r].size() != b[r].size()) return false;
    for (std::size_t c = 0; c < a[r].size(); ++c) {
      const Cell& x = a[r][c];
      const Cell& y = b[r][c];
      if (x.kind != y.kind || x.text != y.text) return false;
      if (!(x.number == y.number || (x.number != x.number && y.number != y.number))) return false;
    }
  }
  return true;
}

void checkStreamedSheet(const Workbook& workbook, std::size_t index) {
  SheetTable whole;
  const bool wholeRead = workbook.readSheet(index, whole) == ReadFault::None;
  SheetTable streamed;
  SheetRowHandler handler;
  handler.restart = [&] { streamed.clear(); };
  handler.row = [&](std::size_t at, const SheetRow& row) {
    if (at < streamed.size()) __builtin_trap();
    streamed.resize(at + 1);
    streamed[at] = row;
  };
  std::size_t tableRows = 0;
  const bool streamRead = workbook.streamSheet(index, handler, tableRows) == ReadFault::None;
  if (streamRead != wholeRead) __builtin_trap();
  if (!streamRead) return;
  if (tableRows < streamed.size()) __builtin_trap();
  streamed.resize(tableRows);
  if (!sameTables(streamed, whole)) __builtin_trap();
}

using Elements = std::vector<std::string>;

void checkWindow(std::string_view text, std::size_t pieceSize) {
  const NamespacePrefixes namespaces =
      findNamespacePrefixes(text, {kSpreadsheetNamespace, kStrictSpreadsheetNamespace});
  Elements whole;
  forEachElement(text, "row", namespaces, ElementMode::Both, [&](std::string_view tag, std::string_view content) {
    whole.push_back(std::string(tag) + '\0' + std::string(content));
  });
  ElementWindow window;
  window.name = "row";
  window.namespaceUris[0] = kSpreadsheetNamespace;
  window.namespaceUris[1] = kStrictSpreadsheetNamespace;
  Elements pieces;
  for (std::size_t at = 0;; at += pieceSize) {
    const bool final = at + pieceSize >= text.size();
    const std::string_view piece = at < text.size() ? text.substr(at, pieceSize) : std::string_view();
    if (!feedElementWindow(window, piece, final, [&](std::string_view tag, std::string_view content) {
          pieces.push_back(std::string(tag) + '\0' + std::string(content));
        })) {
      return;
    }
    if (final) break;
  }
  if (pieces != whole) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (!looksLikeArchive(data, size)) {
    bytes = archiveFromParts(
        splitParts(std::string_view(reinterpret_cast<const char*>(data), size), 6));
  }
  if (!looksLikeArchive(data, size)) {
    const std::vector<std::string> parts =
        splitParts(std::string_view(reinterpret_cast<const char*>(data), size), 6);
    for (std::size_t i = 3; i < parts.size(); ++i) checkWindow(parts[i], 1 + size % 61);
  }
  Workbook workbook;
  if (workbook.loadBytes(std::move(bytes)) != ReadFault::None) return 0;
  for (std::size_t i = 0; i < workbook.sheetNames.size(); ++i) checkStreamedSheet(workbook, i);
  return 0;
}
