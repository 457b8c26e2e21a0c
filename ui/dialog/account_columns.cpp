// Inserts or deletes the lists' "Rachunek" column so that each list has the columns its table state names.
#include "ui/dialog/account_columns.h"

#include <commctrl.h>

#include <string>

#include "text/wide_view.h"
#include "ui/tables/column_widths.h"

namespace {

constexpr TableId kTablesWithAccounts[] = {TableId::Symbols, TableId::Trades,
                                           TableId::CashFlows, TableId::OpenPositions};

// The width in `spec` is meant for 96 DPI: 100 becomes 150 at 144 DPI. The title is copied because
// LVCOLUMNW takes a pointer to writable, terminated text, and the copy lives until SendMessageW
// has returned.
void insertLastColumn(HWND list, const ColumnSpec& spec, std::size_t index, int dpi) {
  std::u16string title(spec.title);
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = spec.align == ColumnAlign::Right ? LVCFMT_RIGHT : LVCFMT_LEFT;
  column.cx = MulDiv(spec.width, dpi, 96);
  column.pszText = asWide(title);
  column.iSubItem = static_cast<int>(index);
  SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

}  // namespace

// The size of state.columns stands for the number of columns the list has now, so it is replaced
// only after the list has been changed. A second call with the same accounts neither inserts nor
// deletes.
void showAccountColumns(MainDialog& dialog) {
  const bool shown = showsAccounts(dialog.accountNames.size());
  for (const TableId table : kTablesWithAccounts) {
    TableState& state = tableState(dialog, table);
    const std::span<const ColumnSpec> wanted = tableColumns(table, shown);
    if (state.list != nullptr) {
      for (std::size_t i = state.columns.size(); i < wanted.size(); ++i) {
        insertLastColumn(state.list, wanted[i], i, dialog.dpi);
      }
      // Deletes from the right end, so i - 1 is the list's last column each time and the indexes
      // before it do not shift.
      for (std::size_t i = state.columns.size(); i > wanted.size(); --i) {
        SendMessageW(state.list, LVM_DELETECOLUMN, i - 1, 0);
      }
    }
    state.columns = wanted;
  }
}
