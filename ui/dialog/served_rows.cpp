// Serves the owner-data lists' texts and kinds as they are drawn, and finds a typed row.
#include "ui/dialog/served_rows.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/wide_view.h"
#include "ui/tables/sorted_table.h"

namespace {

// The table an owner-data list shows; none for the summary and the two tax lists,
// which hold their items themselves.
std::optional<TableId> servedTable(const MainDialog& dialog, HWND list) {
  // Two cases give none: a list that belongs to no table of the dialog, and a table whose list
  // holds its own items. The callers below need only one test for both.
  const std::optional<TableId> table = tableOfList(dialog, list);
  if (!table || *table == TableId::Summary || *table == TableId::Tax ||
      *table == TableId::DividendCountries) {
    return std::nullopt;
  }
  return table;
}

// The one row server of the four lists.
std::size_t servedRowCount(const MainDialog& dialog, TableId table) {
  // The open positions keep their order in a member of the dialog, while the other served tables
  // keep theirs in their table state. Count, text and kind must all make this same split, or a row
  // would mean different things to each.
  if (table == TableId::OpenPositions) return rowCount(dialog.openPositions);
  return rowCount(tableState(dialog, table).rows);
}

// `row` is a place in the shown, sorted order, not an index into the statement or report; the
// order passed along with the data translates it.
std::u16string servedCell(const MainDialog& dialog, TableId table, std::size_t row,
                          std::size_t column) {
  const Statement& statement = dialog.statement;
  if (table == TableId::OpenPositions) {
    return openPositionCell(statement.openPositions, dialog.openPositions, row, column,
                            statement.currency, dialog.accountNames);
  }
  return cellText(dialog.report, tableState(dialog, table).rows, row, column, statement.currency,
                  dialog.accountNames);
}

RowKind servedKind(const MainDialog& dialog, TableId table, std::size_t row) {
  if (table == TableId::OpenPositions) {
    return openPositionKind(dialog.statement.openPositions, dialog.openPositions, row);
  }
  return rowKind(dialog.report, tableState(dialog, table).rows, row);
}

}  // namespace

bool isServedList(const MainDialog& dialog, HWND list) {
  return servedTable(dialog, list).has_value();
}

void serveCellText(const MainDialog& dialog, HWND list, NMLVDISPINFOW& info) {
  const std::optional<TableId> table = servedTable(dialog, list);
  // The list may ask for other parts of an item, such as its image, without LVIF_TEXT; then the
  // buffer is not to be written. The sign checks must come before the casts to size_t, where -1
  // would become a huge row number.
  if (!table || (info.item.mask & LVIF_TEXT) == 0 || info.item.pszText == nullptr ||
      info.item.cchTextMax <= 0 || info.item.iItem < 0 || info.item.iSubItem < 0) {
    return;
  }
  const std::u16string text = servedCell(dialog, *table, static_cast<std::size_t>(info.item.iItem),
                                         static_cast<std::size_t>(info.item.iSubItem));
  // cchTextMax counts the terminator too. With 260, room is 259: a text of 300 units is cut to 259
  // and the null goes to index 259, while a text of 5 keeps all its units and ends at index 5.
  // With 1, only the terminator is written.
  const std::size_t room = static_cast<std::size_t>(info.item.cchTextMax) - 1;
  const std::size_t length = text.size() < room ? text.size() : room;
  for (std::size_t i = 0; i < length; ++i) info.item.pszText[i] = static_cast<wchar_t>(text[i]);
  info.item.pszText[length] = L'\0';
}

LRESULT findTypedRow(const MainDialog& dialog, HWND list, const NMLVFINDITEMW& find) {
  const std::optional<TableId> table = servedTable(dialog, list);
  // A search by text carries LVFI_STRING, or LVFI_PARTIAL alone (as Wine's type-ahead sends it).
  const bool byText = (find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) != 0;
  // -1 is the answer for "no such row", so an unknown list, a search by something other than text
  // and a missing text all end as a search without a match.
  if (!table || !byText || find.lvfi.psz == nullptr) return -1;
  const std::u16string_view text(asU16(find.lvfi.psz));
  // A negative iStart, which a list view sends to search from the top, becomes 0; a start of 7
  // stays 7.
  const std::size_t start = find.iStart > 0 ? static_cast<std::size_t>(find.iStart) : 0;
  // LVFI_PARTIAL asks for a match on the beginning of the cell, alone or with LVFI_STRING.
  // LVFI_STRING without it asks for the whole text.
  const bool whole = (find.lvfi.flags & LVFI_PARTIAL) == 0;
  const bool wrap = (find.lvfi.flags & LVFI_WRAP) != 0;
  // Cells are formatted on demand, and only column 0 takes part, so a search builds no texts for
  // the other columns.
  const auto firstCell = [&dialog, &table](std::size_t row) {
    return servedCell(dialog, *table, row, 0);
  };
  const std::optional<std::size_t> row =
      findRowByText(servedRowCount(dialog, *table), firstCell, text, start, whole, wrap);
  return row ? static_cast<LRESULT>(*row) : -1;
}

// Served lists are asked first because an owner-data list stores no lParam of its own. For the
// others the kind was packed into the item's lParam and is unpacked by rowKindFromValue.
RowKind shownRowKind(const MainDialog& dialog, HWND list, int row) {
  if (row < 0) return RowKind::Plain;
  if (const std::optional<TableId> table = servedTable(dialog, list)) {
    return servedKind(dialog, *table, static_cast<std::size_t>(row));
  }
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  // A row the list cannot return, such as one past its end, is treated as plain rather than read
  // from an lParam that was never filled.
  if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return RowKind::Plain;
  return rowKindFromValue(static_cast<std::uint64_t>(item.lParam));
}
