// Cell lookups by column (texts, amounts, dates), and the tally of unreadable rows.
#include "statement/sheet_cells.h"

#include <cmath>
#include <optional>

#include "text/date_text.h"
#include "text/format.h"

namespace {

// An empty text, or only blanks: a cell left empty by the writer.
bool isBlankText(std::u16string_view text) {
  for (const char16_t c : text) {
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\u00A0') return false;
  }
  return true;
}

// Tests for null first; callers rely on this and dereference the cell once it has answered false.
bool isEmptyCell(const Cell* cell) {
  return cell == nullptr || cell->kind == CellKind::Empty ||
         (cell->kind == CellKind::Text && isBlankText(cell->text));
}

}  // namespace

// A column of -1 stands for a title not found, and a row may end before the column; both give
// null. The pointer goes into `row` and is valid only as long as that row is.
const Cell* cellAt(const SheetRow& row, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.size()) return nullptr;
  return &row[static_cast<std::size_t>(column)];
}

std::u16string textAt(const SheetRow& row, int column) {
  const Cell* cell = cellAt(row, column);
  return cell ? cell->text : std::u16string();
}

AmountCell amountAt(const SheetRow& row, int column) {
  const Cell* cell = cellAt(row, column);
  // An empty cell gives the default AmountCell, kept apart from the `{false, 0}` of content that
  // is not an amount, which makes `readOpenPosition` skip and count the row.
  if (isEmptyCell(cell)) return {};
  if (cell->kind == CellKind::Number) {
    if (!std::isfinite(cell->number)) return {false, 0};
    return {true, cell->number};
  }
  const std::optional<double> written = readWholeAmount(cell->text);
  if (!written) return {false, 0};
  return {true, *written};
}

DateCell dateAt(const SheetRow& row, int column, bool date1904) {
  const Cell* cell = cellAt(row, column);
  if (isEmptyCell(cell)) return {};
  DateCell date{DateState::Unreadable, {}};
  if (cell->kind == CellKind::Number) {
    // serialToDate refuses what is not finite or beyond its range as year 0.
    date.date = serialToDate(cell->number, date1904);
  } else if (const std::optional<CalendarDate> written = readDateText(cell->text)) {
    date.date = *written;
  }
  // Year 0 is the mark of a failed conversion, so the state stays Unreadable unless one of the two
  // branches gave a real year.
  if (date.date.year != 0) date.state = DateState::Read;
  return date;
}

bool hasNumberAt(const SheetRow& row, int column) {
  const Cell* cell = cellAt(row, column);
  if (isEmptyCell(cell)) return false;
  if (cell->kind == CellKind::Number) return std::isfinite(cell->number);
  // A number stored as text counts as well, so such a row is still taken as data.
  return readWholeAmount(cell->text).has_value();
}

std::optional<std::int64_t> recordNumberAt(const SheetRow& row, int column) {
  const Cell* cell = cellAt(row, column);
  if (isEmptyCell(cell)) return std::nullopt;
  const std::optional<double> value =
      cell->kind == CellKind::Number ? std::optional<double>(cell->number) : readWholeAmount(cell->text);
  // Beyond 2^53 two numbers could read as one double: such a number names nothing for sure.
  constexpr double kExactLimit = 9007199254740992.0;
  // The missing value is tested first, since the other tests dereference it. 12.5 is refused as
  // not whole; 9007199254740993 would be held as 9007199254740992 and is refused by the limit,
  // while 9007199254740991 passes. The limit also keeps the cast below within the range of int64.
  if (!value || !std::isfinite(*value) || std::fabs(*value) >= kExactLimit || std::trunc(*value) != *value)
    return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

void tallyUnreadableRow(UnreadableTally& tally, std::size_t sheetRowNumber) {
  // Kept from the first call only, so rows must be tallied in sheet order: 7, 9 and 12 give a
  // count of 3 and first row 7.
  if (tally.count == 0) tally.firstRow = sheetRowNumber;
  ++tally.count;
}

void reportUnreadableRows(const UnreadableTally& tally, std::u16string_view sheet,
                          Statement& statement) {
  // A sheet with nothing skipped adds no entry, so `unreadableRows` lists only sheets that lost
  // rows.
  if (tally.count == 0) return;
  statement.unreadableRows.push_back(UnreadableRows{std::u16string(sheet), tally.count, tally.firstRow});
}
