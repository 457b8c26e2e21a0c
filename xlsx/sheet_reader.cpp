// Workbook::readSheet: one sheet part read into a table of typed cells.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "text/ascii_case.h"
#include "text/calendar.h"
#include "text/unicode.h"
#include "xlsx/element_window.h"
#include "xlsx/iso_date.h"
#include "xlsx/part_stream.h"
#include "xlsx/part_text.h"
#include "xlsx/row_scan.h"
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

// Optional "-", then digits; stops at the first other character. No digit, or
// a value outside the signed 32-bit range, gives 0.
std::int32_t readWholeNumber(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  if (i == text.size() || !isDigit(text[i])) return 0;
  std::int64_t value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(value);
}

bool startsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (foldAscii(text[i]) != word[i]) return false;
  }
  return true;
}

// The power of ten of the leading digit of a decimal form that the converter
// found out of range: above 0 it overflowed, below it underflowed.
std::int64_t decimalMagnitude(std::string_view form) {
  std::size_t i = 0;
  std::int64_t integerDigits = 0;
  bool seenNonZero = false;
  for (; i < form.size() && isDigit(form[i]); ++i) {
    if (form[i] != '0') seenNonZero = true;
    if (seenNonZero) ++integerDigits;
  }
  std::int64_t leadingFractionZeros = 0;
  if (i < form.size() && form[i] == '.') {
    for (++i; i < form.size() && isDigit(form[i]); ++i) {
      if (!seenNonZero && form[i] == '0') ++leadingFractionZeros;
      if (form[i] != '0') seenNonZero = true;
    }
  }
  std::int64_t exponent = 0;
  if (i < form.size() && (form[i] == 'e' || form[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < form.size() && (form[i] == '+' || form[i] == '-')) negative = form[i++] == '-';
    for (; i < form.size() && isDigit(form[i]); ++i) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (form[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  const std::int64_t lead = integerDigits > 0 ? integerDigits - 1 : -leadingFractionZeros - 1;
  return lead + exponent;
}

// The powers of ten that a double holds exactly (5^22 still fits in 53 bits).
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;

// The usual cell value, digits with at most one point and an optional
// exponent ("123", "12.5", "0.001", "1.5E-3") and nothing else, when its digits
// as an integer and its power of ten are both exact doubles: one
// multiplication or division then rounds correctly, giving what from_chars
// gives, at a fraction of the cost. False when the form is another one; the
// caller falls back.
bool readPlainDecimal(std::string_view body, double& number) {
  std::uint64_t digits = 0;
  std::size_t digitCount = 0;
  std::size_t fractionDigits = 0;
  bool seenPoint = false;
  std::size_t i = 0;
  for (; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (c == 'e' || c == 'E') break;
    if (!isDigit(c) || ++digitCount > 19) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (seenPoint) ++fractionDigits;
  }
  if (digitCount == 0 || (seenPoint && fractionDigits == 0) || body[0] == '.') return false;
  if (digits > kExactIntegerLimit) return false;
  std::int64_t exponent = 0;
  if (i < body.size()) {
    ++i;
    bool negative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
    if (i == body.size() || body.size() - i > 3) return false;
    for (; i < body.size(); ++i) {
      if (!isDigit(body[i])) return false;
      exponent = exponent * 10 + (body[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  exponent -= static_cast<std::int64_t>(fractionDigits);
  const auto limit = static_cast<std::int64_t>(std::size(kExactPowersOfTen));
  if (exponent <= -limit || exponent >= limit) return false;
  const double scale = kExactPowersOfTen[exponent < 0 ? -exponent : exponent];
  number = exponent < 0 ? static_cast<double>(digits) / scale : static_cast<double>(digits) * scale;
  return true;
}

// The longest leading decimal number of `value`, in any locale: optional "-"
// or "+", digits with an optional point and exponent, or inf / infinity / nan.
double readDecimal(std::string_view value) {
  const bool negative = !value.empty() && value[0] == '-';
  const bool signedForm = !value.empty() && (value[0] == '-' || value[0] == '+');
  const std::string_view body = signedForm ? value.substr(1) : value;
  if (startsWithNoCase(body, "inf")) {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (startsWithNoCase(body, "nan")) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return negative ? -nan : nan;
  }
  if (body.empty() || !(isDigit(body[0]) || body[0] == '.')) return 0;
  double number = 0;
  if (readPlainDecimal(body, number)) return negative ? -number : number;
  const char* first = body.data();
  const auto [end, error] = std::from_chars(first, first + body.size(), number, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    const bool overflow =
        decimalMagnitude(std::string_view(first, static_cast<std::size_t>(end - first))) > 0;
    number = overflow ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc()) {
    return 0;
  }
  return negative ? -number : number;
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
    const std::int32_t index = readWholeNumber(trimXmlSpace(value));
    if (index >= 0 && static_cast<std::size_t>(index) < reading.sharedStrings.size()) {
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
    } else {
      setValueTextCell(cell, raw);
    }
  } else {
    // The text is the number as written, less what only spells it otherwise.
    const std::string_view digits = number.starts_with('+') ? number.substr(1) : number;
    setNumberCell(cell, digits, readDecimal(number));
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
SheetRow readRow(std::string_view content, SheetReading& reading) {
  SheetRow row;
  row.reserve(std::min(reading.expectedCells, content.size() / 8 + 1));
  readRowInto(content, reading, row);
  return row;
}

void placeRow(SheetTable& table, std::int32_t rowNumber, SheetRow&& row, SheetReading& reading) {
  if (rowNumber <= 0) {
    if (!row.empty() && spend(reading, sizeof(SheetRow))) table.push_back(std::move(row));
    return;
  }
  const auto needed = static_cast<std::size_t>(rowNumber);
  if (table.size() < needed) {
    if (!spend(reading, (needed - table.size()) * sizeof(SheetRow))) return;
    table.resize(needed);
  }
  table[needed - 1] = std::move(row);
}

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
    if (reading.overBudget) return;
    const std::int32_t rowNumber = readWholeNumber(findAttribute(tag, "r"));
    // A row beyond the format's last row would only make the table enormous.
    if (rowNumber > kMaxSheetRows) return;
    SheetRow row = readRow(content, reading);
    placeRow(result, rowNumber, std::move(row), reading);
  });
  // A sheet that needs more memory than that is refused rather than read in part.
  if (reading.overBudget) return ReadFault::OverBudget;
  table = std::move(result);
  return ReadFault::None;
}

namespace {

// The rows of the stream, placed as placeRow places them into a table that
// is never built: only its size is kept, and a row that would go back into
// it means the stream cannot follow the sheet.
struct StreamedRows {
  SheetReading& reading;
  const SheetRowHandler& handler;
  std::size_t tableRows = 0;
  bool outOfOrder = false;
  SheetRow row{};  // every row's cells in turn, their buffers kept

  void take(std::string_view tag, std::string_view content) {
    if (reading.overBudget || outOfOrder) return;
    const std::int32_t rowNumber = readWholeNumber(findAttribute(tag, "r"));
    if (rowNumber > kMaxSheetRows) return;
    if (rowNumber > 0 && static_cast<std::size_t>(rowNumber) <= tableRows) {
      outOfOrder = true;
      return;
    }
    readRowInto(content, reading, row);
    if (rowNumber <= 0) {
      if (row.empty() || !spend(reading, sizeof(SheetRow))) return;
      handler.row(tableRows++, row);
      return;
    }
    const auto needed = static_cast<std::size_t>(rowNumber);
    if (!spend(reading, (needed - tableRows) * sizeof(SheetRow))) return;
    tableRows = needed;
    handler.row(needed - 1, row);
  }
};

// Either how the stream ended, or that the sheet must be read whole.
struct StreamOutcome {
  ReadFault fault = ReadFault::None;
  bool whole = false;
};

StreamOutcome streamRows(const Workbook& book, const std::string& path, const SheetRowHandler& handler,
                         std::size_t& tableRows) {
  PartStream stream;
  if (const ReadFault fault = openPartStream(book.archive, path, stream); fault != ReadFault::None)
    return {fault};
  const std::uint64_t total = stream.entry->uncompressedSize;
  SheetReading reading{book.sharedStrings, {}, sheetTableBudget(total)};
  reading.date1904 = book.date1904;
  ElementWindow window;
  window.name = "row";
  window.namespaceUris[0] = kSpreadsheetNamespace;
  window.namespaceUris[1] = kStrictSpreadsheetNamespace;
  StreamedRows rows{reading, handler};
  bool namespacesKnown = false;
  const ElementCallback take = [&](std::string_view tag, std::string_view content) {
    if (!namespacesKnown) {
      reading.namespaces = window.namespaces;
      namespacesKnown = true;
    }
    rows.take(tag, content);
  };
  while (true) {
    std::string_view piece;
    const PartPiece got = nextPartPiece(stream, piece);
    if (got == PartPiece::kFailed) return {stream.fault};
    const bool final = got == PartPiece::kVerified;
    if (!feedElementWindow(window, piece, final, take) || rows.outOfOrder) return {ReadFault::None, true};
    if (reading.overBudget) return {ReadFault::OverBudget};
    if (handler.progress && !handler.progress(stream.delivered, total)) return {ReadFault::Stopped};
    if (final) break;
  }
  tableRows = rows.tableRows;
  return {};
}

}  // namespace

ReadFault Workbook::streamSheet(std::size_t index, const SheetRowHandler& handler,
                                std::size_t& tableRows) const {
  tableRows = 0;
  if (index >= sheetPaths.size()) return ReadFault::MissingSheet;
  const StreamOutcome streamed = streamRows(*this, sheetPaths[index], handler, tableRows);
  if (!streamed.whole) return streamed.fault;
  if (handler.restart) handler.restart();
  SheetTable table;
  if (const ReadFault fault = readSheet(index, table); fault != ReadFault::None) return fault;
  tableRows = table.size();
  // The rows handed out are told as the share done, so that a reader asking
  // to stop need not wait for the rest.
  constexpr std::size_t kRowsBetweenProgress = 4096;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i % kRowsBetweenProgress == 0 && handler.progress && !handler.progress(i, table.size()))
      return ReadFault::Stopped;
    handler.row(i, table[i]);
  }
  return ReadFault::None;
}
