// Finding the cells of a row: a tight pass for the usual form and the general scanner for the rest.
#include "xlsx/row_scan.h"

#include <cstring>

#include "xlsx/byte_search.h"

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A byte of an attribute name as the attribute reader takes it.
bool isNameByte(char c) {
  return !isXmlSpace(c) && c != '"' && c != '\'' && c != '=' && c != '>' && c != '/' && c != '<';
}

struct Cursor {
  const char* at;
  const char* end;

  bool startsWith(const char* word, std::size_t length) const {
    return static_cast<std::size_t>(end - at) >= length && std::memcmp(at, word, length) == 0;
  }
  void skipSpaces() {
    while (at < end && isXmlSpace(*at)) ++at;
  }
};

// The attributes of a cell's start tag after "<c", up to and with its ">"
// or "/>"; false for any form but name="value" pairs each after white space.
bool readCellTag(Cursor& cursor, RowCell& cell, bool& empty) {
  bool seenReference = false;
  bool seenType = false;
  while (true) {
    const char* const spaces = cursor.at;
    cursor.skipSpaces();
    if (cursor.at == cursor.end) return false;
    if (*cursor.at == '>') {
      ++cursor.at;
      empty = false;
      return true;
    }
    if (*cursor.at == '/') {
      if (cursor.end - cursor.at < 2 || cursor.at[1] != '>') return false;
      cursor.at += 2;
      empty = true;
      return true;
    }
    if (cursor.at == spaces) return false;
    const char* const name = cursor.at;
    while (cursor.at < cursor.end && isNameByte(*cursor.at)) ++cursor.at;
    const auto nameLength = static_cast<std::size_t>(cursor.at - name);
    if (nameLength == 0) return false;
    cursor.skipSpaces();
    if (cursor.at == cursor.end || *cursor.at != '=') return false;
    ++cursor.at;
    cursor.skipSpaces();
    if (cursor.at == cursor.end || (*cursor.at != '"' && *cursor.at != '\'')) return false;
    const char quote = *cursor.at++;
    // Values are a few bytes: a plain loop beats a search call.
    const char* close = cursor.at;
    while (close < cursor.end && *close != quote) ++close;
    if (close == cursor.end) return false;
    const std::string_view value(cursor.at, static_cast<std::size_t>(close - cursor.at));
    cursor.at = close + 1;
    if (nameLength == 1 && *name == 'r' && !seenReference) {
      cell.reference = value;
      seenReference = true;
    } else if (nameLength == 1 && *name == 't' && !seenType) {
      cell.type = value;
      seenType = true;
    }
  }
}

// After the start tag: "</c>", or "<v>" plain text "</v></c>".
bool readCellContent(Cursor& cursor, RowCell& cell) {
  const char* const start = cursor.at;
  if (cursor.startsWith("</c>", 4)) {
    cell.content = std::string_view(start, 0);
    cursor.at += 4;
    return true;
  }
  if (!cursor.startsWith("<v>", 3)) return false;
  const char* const close = findNearByte(cursor.at + 3, cursor.end, '<');
  if (close == nullptr) return false;
  cursor.at = close;
  if (!cursor.startsWith("</v></c>", 8)) return false;
  cell.content = std::string_view(start, static_cast<std::size_t>(close + 4 - start));
  cursor.at += 8;
  return true;
}

}  // namespace

bool scanPlainRow(std::string_view content, std::vector<RowCell>& cells) {
  cells.clear();
  Cursor cursor{content.data(), content.data() + content.size()};
  while (true) {
    cursor.skipSpaces();
    if (cursor.at == cursor.end) return true;
    if (!cursor.startsWith("<c", 2) || cursor.end - cursor.at < 3) return false;
    const char next = cursor.at[2];
    if (!isXmlSpace(next) && next != '>' && next != '/') return false;
    cursor.at += 2;
    RowCell cell;
    bool empty = false;
    if (!readCellTag(cursor, cell, empty)) return false;
    if (!empty && !readCellContent(cursor, cell)) return false;
    cells.push_back(cell);
  }
}

void scanRowCells(std::string_view content, const NamespacePrefixes& namespaces, std::vector<RowCell>& cells) {
  cells.clear();
  forEachElement(content, "c", namespaces, ElementMode::Both, [&](std::string_view tag, std::string_view cellContent) {
    AttributeQuery attributes[] = {{"r", {}}, {"t", {}}};
    findAttributes(tag, attributes);
    cells.push_back(RowCell{attributes[0].value, attributes[1].value, cellContent});
  });
}
