// Workbook::readSheet: one sheet part read into a table of typed cells.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string_view>
#include <utility>

#include "text/ascii_case.h"
#include "text/calendar.h"
#include "text/unicode.h"
#include "xlsx/cell_number.h"
#include "xlsx/element_stream.h"
#include "xlsx/iso_date.h"
#include "xlsx/part_text.h"
#include "xlsx/row_scan.h"
#include "xlsx/row_store.h"
#include "xlsx/string_item.h"
#include "xlsx/workbook.h"
#include "xlsx/xml_namespaces.h"
#include "xlsx/xml_scan.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A value as XML Schema reads a number, a boolean or a date: without the
// white space around it.
std::string_view trimXmlSpace(std::string_view value) {
  while (!value.empty() && isXmlSpace(value.front())) value.remove_prefix(1);
  while (!value.empty() && isXmlSpace(value.back())) value.remove_suffix(1);
  return value;
}

// Digits only, at least one, up to `limit`; else -1. A value written any
// other way cannot be read exactly, so it is never read by its leading part.
std::int32_t readDigits(std::string_view text, std::int32_t limit) {
  if (text.empty()) return -1;
  std::int64_t value = 0;
  for (const char c : text) {
    if (!isDigit(c)) return -1;
    value = value * 10 + (c - '0');
    if (value > limit) return -1;
  }
  return static_cast<std::int32_t>(value);
}

// A row's "r" attribute: 0 when it has none, -1 when it is not a row number
// of the format (0, beyond the last row, or not a number), which damages the
// sheet.
constexpr std::int32_t kNoRowNumber = 0;
constexpr std::int32_t kBadRowNumber = -1;

std::int32_t rowNumberOf(std::string_view tag) {
  const std::string_view attribute = findAttribute(tag, "r");
  if (attribute.empty()) return kNoRowNumber;
  const std::int32_t number = readDigits(trimXmlSpace(attribute), kMaxSheetRows);
  return number > 0 ? number : kBadRowNumber;
}


constexpr std::int32_t kBeyondLastColumn = kMaxSheetColumns + 1;

// Column number of a reference such as "AB12" (A = 1); 0 when the reference is
// malformed, kBeyondLastColumn when it lies beyond the last column of the
// format (which also keeps the arithmetic from overflowing).
std::int32_t referenceColumn(std::string_view reference) {
  std::size_t i = 0;
  std::int32_t column = 0;
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
    if (column < kBeyondLastColumn) column = column * 26 + (reference[i] - 'A' + 1);
  }
  if (i == 0 || i == reference.size()) return 0;
  for (std::size_t k = i; k < reference.size(); ++k) {
    if (!isDigit(reference[k])) return 0;
  }
  return std::min(column, kBeyondLastColumn);
}

// The first "v" element of a cell: its content as written, for the texts
// that are entity-decoded, and its character data without entity decoding,
// for the values that are not. Both are empty when there is none.
struct CellValue {
  std::string_view raw;
  std::string_view plain;
};

// Comments and CDATA sections in a value are rare, so the plain value is a
// span of the content unless they occur; then it is built in `scratch`.
CellValue cellValue(std::string_view content, const NamespacePrefixes& namespaces,
                    std::string& scratch) {
  // Exports nearly always write the value first and plain.
  if (namespaces.unprefixed && content.starts_with("<v>")) {
    const std::size_t next = findChar(content, '<', 3);
    if (next != std::string_view::npos && content.substr(next).starts_with("</v>")) {
      const std::string_view value = content.substr(3, next - 3);
      return {value, value};
    }
  }
  XmlElement value;
  if (!findFirstElement(content, "v", namespaces, value)) return {};
  if (findChar(value.content, '<') == std::string_view::npos) return {value.content, value.content};
  scratch = characterData(value.content, false);
  return {value.content, scratch};
}

// Cell values are nearly always plain ASCII (numbers), which widen byte by
// byte into the text's own buffer; anything else goes through the UTF-8
// conversion.
void assignValueText(std::u16string& text, std::string_view value) {
  for (const char c : value) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      text = utf8ToWide(value);
      return;
    }
  }
  text.assign(value.begin(), value.end());
}

// Cells are written in place, keeping their texts' buffers: a streamed sheet
// reuses one row's cells for every row, so its texts are not allocated anew.
void setTextCell(Cell& cell, std::u16string_view text) {
  cell.text.assign(text);
  cell.number = 0;
  cell.kind = CellKind::Text;
}

void clearCell(Cell& cell) {
  cell.text.clear();
  cell.number = 0;
  cell.kind = CellKind::Empty;
}

// What one sheet read has to hand: the shared strings, the memory the table
// may still take (cells, fillers and texts, counted as they are made, so also
// what was replaced later), and the previous row's cell count.
struct SheetReading {
  const SharedStrings& sharedStrings;
  NamespacePrefixes namespaces;
  std::size_t budgetLeft = 0;
  bool overBudget = false;
  bool damaged = false;  // a row number is not one, or came twice
  std::vector<bool> numberedRows{};  // the row numbers seen, by number
  // Whether every number cell of the row read last reads from its text as
  // its number: all but dates written as text do.
  bool numbersFromText = true;
  std::size_t expectedCells = 0;
  std::string valueScratch{};
  std::vector<RowCell> cellScratch{};
  Cell nextCell{};  // the cell being read, swapped into its row
  bool date1904 = false;  // date cells become serials of the workbook's own system
};

// Takes `bytes` from the budget; once it runs out, the whole read fails.
bool spend(SheetReading& reading, std::size_t bytes) {
  if (reading.overBudget || bytes > reading.budgetLeft) {
    reading.overBudget = true;
    return false;
  }
  reading.budgetLeft -= bytes;
  return true;
}

std::size_t textBytes(std::size_t length) { return length * sizeof(char16_t); }

// The column of a cell: its reference, or without one the column after the
// previous cell of the row. 0 when the reference is malformed.
std::int32_t cellColumn(std::string_view reference, std::int32_t previousColumn) {
  if (reference.empty()) return std::min(previousColumn + 1, kBeyondLastColumn);
  return referenceColumn(reference);
}

// Filled in place: a sheet is mostly number cells, and a temporary Cell
// moved into each would cost a good part of reading it.
void setNumberCell(Cell& cell, std::string_view value, double number) {
  assignValueText(cell.text, value);
  cell.number = number;
  cell.kind = CellKind::Number;
}

// The cell of a value whose type names it as text: a formula's text result
// ("str") or an error ("#DIV/0!", type "e").
void setValueTextCell(Cell& cell, std::string_view raw) {
  setTextCell(cell, utf8ToWide(characterData(raw, true)));
}

// The cell types of the format ("n", or none, and any unknown type read as
// numbers).
enum class CellType { Number, Shared, Inline, Boolean, FormulaText, Error, Date };

CellType cellType(std::string_view type) {
  if (type.size() == 1) {
    switch (type[0]) {
      case 's': return CellType::Shared;
      case 'b': return CellType::Boolean;
      case 'e': return CellType::Error;
      case 'd': return CellType::Date;
      default: return CellType::Number;
    }
  }
  if (type == "str") return CellType::FormulaText;
  if (type == "inlineStr") return CellType::Inline;
  return CellType::Number;
}

// Reads one cell whose column is known; false when the cell adds nothing to
// its row.
bool readCell(std::string_view typeName, std::string_view content, SheetReading& reading, Cell& cell) {
  const CellValue cellValueSpans = cellValue(content, reading.namespaces, reading.valueScratch);
  const std::string_view raw = cellValueSpans.raw;
  const std::string_view value = cellValueSpans.plain;
  const CellType type = cellType(typeName);

  if (type == CellType::Inline || value.empty()) {
    if (stringItemText(content, reading.namespaces, cell.text)) {
      cell.number = 0;
      cell.kind = CellKind::Text;
      return spend(reading, textBytes(cell.text.size()));
    }
    if (value.empty()) return false;
  }
  if (type == CellType::Shared) {
    // An index not written as digits names no string that could be known:
    // the sheet is damaged, never read with a guessed text. One past the
    // table stays an empty text, as in a workbook without shared strings.
    const std::int32_t index = readDigits(trimXmlSpace(value), std::numeric_limits<std::int32_t>::max());
    if (index < 0) {
      reading.damaged = true;
      return false;
    }
    if (static_cast<std::size_t>(index) < reading.sharedStrings.size()) {
      // Checked before the copy: one long shared string named by many cells
      // would otherwise multiply in memory.
      const std::u16string_view shared = reading.sharedStrings[static_cast<std::size_t>(index)];
      if (!spend(reading, textBytes(shared.size()))) return false;
      setTextCell(cell, shared);
    } else {
      setTextCell(cell, {});
    }
    return true;
  }
  if (type == CellType::Boolean) {
    const std::string_view flag = trimXmlSpace(value);
    setTextCell(cell, flag == "1" || flag == "true" ? u"TRUE" : u"FALSE");
    return true;
  }
  if (type == CellType::FormulaText || type == CellType::Error) {
    setValueTextCell(cell, raw);
    return spend(reading, textBytes(cell.text.size()));
  }
  const std::string_view number = trimXmlSpace(value);
  if (type == CellType::Date) {
    double serial = 0;
    if (isoDateTimeToSerial(number, serial)) {
      setNumberCell(cell, number, reading.date1904 ? serial - kDate1904Offset : serial);
      reading.numbersFromText = false;
    } else {
      setValueTextCell(cell, raw);
    }
  } else if (double parsed = 0; readWholeDecimal(number, parsed)) {
    // The text is the number as written, less what only spells it otherwise.
    const std::string_view digits = number.starts_with('+') ? number.substr(1) : number;
    setNumberCell(cell, digits, parsed);
  } else {
    // Not wholly a number: its text, never a number guessed from part of it.
    setValueTextCell(cell, raw);
  }
  return spend(reading, textBytes(cell.text.size()));
}

// A cell the budget cannot pay for is not stored; `reading.overBudget` then
// fails the whole read. `used` is the row's length so far: cells of `row`
// past it are left from an earlier row and become fillers when passed.
void placeCell(SheetRow& row, std::size_t& used, std::int32_t column, SheetReading& reading) {
  const auto needed = static_cast<std::size_t>(column);
  if (needed > used) {
    if (!spend(reading, (needed - used) * sizeof(Cell))) return;
    if (row.size() < needed) row.resize(needed);
    for (std::size_t i = used; i + 1 < needed; ++i) clearCell(row[i]);
    used = needed;
  }
  std::swap(row[needed - 1], reading.nextCell);
}

// The cells of one row's content into `row`, whose cells (and their texts'
// buffers) are reused where it already holds some.
void readRowInto(std::string_view content, SheetReading& reading, SheetRow& row) {
  std::vector<RowCell>& cells = reading.cellScratch;
  if (!reading.namespaces.unprefixed || !scanPlainRow(content, cells))
    scanRowCells(content, reading.namespaces, cells);
  std::size_t used = 0;
  std::int32_t previousColumn = 0;
  reading.numbersFromText = true;
  for (const RowCell& found : cells) {
    if (reading.overBudget) break;
    // A malformed reference drops the cell and leaves the count of columns
    // where it was; a cell beyond the last column is dropped but counts.
    const std::int32_t column = cellColumn(found.reference, previousColumn);
    if (column <= 0) continue;
    previousColumn = column;
    if (column > kMaxSheetColumns) continue;
    if (readCell(found.type, found.content, reading, reading.nextCell)) placeCell(row, used, column, reading);
  }
  row.resize(used);
  reading.expectedCells = used;
}

// A new row reserves the previous row's length up front, fillers included, so
// that rows of one sheet, which are mostly alike, are allocated once and
// exactly. The reservation never exceeds what the row's own text could hold
// (a cell takes more than 8 bytes), so one far column does not make every
// later row reserve a long row.
SheetRow newRow(std::string_view content, const SheetReading& reading) {
  SheetRow row;
  row.reserve(std::min(reading.expectedCells, content.size() / 8 + 1));
  return row;
}

// False, damaging the sheet, when the row number is not one of the format's
// or an earlier row had it: which of the two copies is right cannot be known.
bool takeRowNumber(SheetReading& reading, std::int32_t rowNumber) {
  if (rowNumber == kNoRowNumber) return true;
  std::vector<bool>& seen = reading.numberedRows;
  if (rowNumber != kBadRowNumber) {
    const auto number = static_cast<std::size_t>(rowNumber);
    if (seen.size() <= number) seen.resize(number + 1);
    if (!seen[number]) {
      seen[number] = true;
      return true;
    }
  }
  reading.damaged = true;
  return false;
}

// The one rule every reading places rows by: a row takes the index of its
// number less one, a row without a number goes after the last, and a row
// without number or cells takes none. The table's size grows to hold the row,
// the growth spent from the budget; false when the row takes no place.
bool placeRow(std::int32_t rowNumber, const SheetRow& row, SheetReading& reading, std::size_t& tableRows,
              std::size_t& index) {
  if (rowNumber == kNoRowNumber) {
    if (row.empty() || !spend(reading, sizeof(SheetRow))) return false;
    index = tableRows;
  } else {
    const auto needed = static_cast<std::size_t>(rowNumber);
    if (needed > tableRows && !spend(reading, (needed - tableRows) * sizeof(SheetRow))) return false;
    index = needed - 1;
  }
  tableRows = std::max(tableRows, index + 1);
  return true;
}

// One row element read into `row`, whose cells are reused, and placed; false
// when it takes no place, also when its number damages the sheet.
bool readPlacedRow(std::int32_t rowNumber, std::string_view content, SheetReading& reading, SheetRow& row,
                   std::size_t& tableRows, std::size_t& index) {
  if (!takeRowNumber(reading, rowNumber)) return false;
  readRowInto(content, reading, row);
  return placeRow(rowNumber, row, reading, tableRows, index);
}

// The fault that ended a reading, if any.
ReadFault readingFault(const SheetReading& reading) {
  if (reading.damaged) return ReadFault::DamagedData;
  return reading.overBudget ? ReadFault::OverBudget : ReadFault::None;
}

bool readingEnded(const SheetReading& reading) { return reading.damaged || reading.overBudget; }

}  // namespace

std::size_t sheetTableBudget(std::size_t xmlBytes) {
  constexpr std::size_t kLimit = std::numeric_limits<std::size_t>::max();
  if (xmlBytes > (kLimit - kSheetTableFloorBytes) / kSheetTableBytesPerXmlByte) return kLimit;
  return xmlBytes * kSheetTableBytesPerXmlByte + kSheetTableFloorBytes;
}

ReadFault Workbook::readSheet(std::size_t index, SheetTable& table) const {
  if (index >= sheetPaths.size()) return ReadFault::MissingSheet;
  std::string part;
  if (const ReadFault fault = readPartText(archive, sheetPaths[index], part); fault != ReadFault::None)
    return fault;

  SheetTable result;
  SheetReading reading{sharedStrings,
                       findNamespacePrefixes(part, {kSpreadsheetNamespace, kStrictSpreadsheetNamespace}),
                       sheetTableBudget(part.size())};
  reading.date1904 = date1904;
  forEachElement(part, "row", reading.namespaces, ElementMode::Both,
                 [&](std::string_view tag, std::string_view content) {
    if (readingEnded(reading)) return;
    SheetRow row = newRow(content, reading);
    std::size_t rows = result.size();
    std::size_t at = 0;
    if (!readPlacedRow(rowNumberOf(tag), content, reading, row, rows, at)) return;
    result.resize(rows);
    result[at] = std::move(row);
  });
  // A sheet that needs more memory than that is refused rather than read in part.
  if (const ReadFault fault = readingFault(reading); fault != ReadFault::None) return fault;
  table = std::move(result);
  return ReadFault::None;
}

namespace {

// The rows of the stream, placed by the one rule into a table that is never
// built: only its size is kept, and a row that would go back into it means
// the stream cannot follow the sheet.
struct StreamedRows {
  SheetReading& reading;
  const SheetRowHandler& handler;
  std::size_t tableRows = 0;
  bool outOfOrder = false;
  SheetRow row{};  // every row's cells in turn, their buffers kept

  void take(std::string_view tag, std::string_view content) {
    if (readingEnded(reading) || outOfOrder) return;
    const std::int32_t rowNumber = rowNumberOf(tag);
    if (rowNumber > 0 && static_cast<std::size_t>(rowNumber) <= tableRows) {
      outOfOrder = true;
      return;
    }
    std::size_t index = 0;
    if (readPlacedRow(rowNumber, content, reading, row, tableRows, index)) handler.row(index, row);
  }
};

// The rows of a sheet that came out of order, stored compactly as they come
// and placed by the one rule, to be handed out in order at the end.
struct StoredRows {
  SheetReading& reading;
  RowStore store{};
  std::size_t tableRows = 0;
  SheetRow row{};

  void take(std::string_view tag, std::string_view content) {
    if (readingEnded(reading)) return;
    std::size_t index = 0;
    if (!readPlacedRow(rowNumberOf(tag), content, reading, row, tableRows, index)) return;
    // Rows without a number could in theory pass any count; the budget
    // stops them long before, but the store counts in 32 bits.
    if (index >= std::numeric_limits<std::uint32_t>::max()) {
      reading.overBudget = true;
      return;
    }
    storeRow(store, static_cast<std::uint32_t>(index), row, reading.numbersFromText);
  }
};

// One pass over a sheet part as it inflates, every row element to `take`,
// which may set `leave` to give the sheet to the whole-part reading. The
// progress callback is asked after every piece.
StreamOutcome passOverRows(const Workbook& book, const std::string& path, const SheetRowHandler& handler,
                           SheetReading& reading, const ElementCallback& take, const bool& leave) {
  reading.date1904 = book.date1904;
  bool namespacesKnown = false;
  ElementStream stream;
  stream.element = "row";
  stream.start = [&](std::uint64_t total) { reading.budgetLeft = sheetTableBudget(total); };
  stream.take = [&](const NamespacePrefixes& namespaces, std::string_view tag, std::string_view content) {
    if (!namespacesKnown) {
      reading.namespaces = namespaces;
      namespacesKnown = true;
    }
    take(tag, content);
  };
  stream.afterPiece = [&](std::uint64_t done, std::uint64_t total) -> StreamOutcome {
    if (leave) return {ReadFault::None, true};
    if (const ReadFault fault = readingFault(reading); fault != ReadFault::None) return {fault};
    if (handler.progress && !handler.progress(done, total)) return {ReadFault::Stopped};
    return {};
  };
  return streamElements(book.archive, path, stream);
}

StreamOutcome streamRows(const Workbook& book, const std::string& path, const SheetRowHandler& handler,
                         std::size_t& tableRows, bool& outOfOrder) {
  SheetReading reading{book.sharedStrings, {}, 0};
  StreamedRows rows{reading, handler};
  const StreamOutcome outcome =
      passOverRows(book, path, handler, reading,
                   [&](std::string_view tag, std::string_view content) { rows.take(tag, content); }, rows.outOfOrder);
  outOfOrder = rows.outOfOrder;
  if (outcome.fault == ReadFault::None && !outcome.whole) tableRows = rows.tableRows;
  return outcome;
}

// How often the rows handed out from the store ask whether to go on.
constexpr std::size_t kRowsPerProgress = 4096;

// The sheet again from its first row, its rows stored compactly and then
// handed out in order: the memory of a few bytes per cell rather than of a
// table of cells, and a cancel heard throughout.
StreamOutcome streamStoredRows(const Workbook& book, const std::string& path, const SheetRowHandler& handler,
                               std::size_t& tableRows) {
  SheetReading reading{book.sharedStrings, {}, 0};
  StoredRows rows{reading};
  const bool never = false;
  try {
    const StreamOutcome outcome = passOverRows(
        book, path, handler, reading,
        [&](std::string_view tag, std::string_view content) { rows.take(tag, content); }, never);
    if (outcome.fault != ReadFault::None || outcome.whole) return outcome;
    const std::uint64_t total = rows.tableRows;
    std::size_t handed = 0;
    const bool finished = handOutStoredRows(rows.store, [&](std::size_t index, const SheetRow& row) {
      handler.row(index, row);
      return ++handed % kRowsPerProgress != 0 || !handler.progress || handler.progress(total, total);
    });
    if (!finished) return {ReadFault::Stopped};
  } catch (const std::bad_alloc&) {
    return {ReadFault::OutOfMemory};
  }
  tableRows = rows.tableRows;
  return {};
}

}  // namespace

ReadFault Workbook::streamSheet(std::size_t index, const SheetRowHandler& handler,
                                std::size_t& tableRows) const {
  tableRows = 0;
  if (index >= sheetPaths.size()) return ReadFault::MissingSheet;
  bool outOfOrder = false;
  StreamOutcome streamed = streamRows(*this, sheetPaths[index], handler, tableRows, outOfOrder);
  if (!streamed.whole) return streamed.fault;
  if (handler.restart) handler.restart();
  if (outOfOrder) {
    streamed = streamStoredRows(*this, sheetPaths[index], handler, tableRows);
    if (!streamed.whole) return streamed.fault;
    if (handler.restart) handler.restart();
  }
  SheetTable table;
  if (const ReadFault fault = readSheet(index, table); fault != ReadFault::None) return fault;
  tableRows = table.size();
  // The rows handed out are told as the share done, so that a reader asking
  // to stop need not wait for the rest.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i % kRowsPerProgress == 0 && handler.progress && !handler.progress(i, table.size()))
      return ReadFault::Stopped;
    handler.row(i, table[i]);
  }
  return ReadFault::None;
}
