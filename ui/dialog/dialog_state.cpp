// The dialog's tables listed once, and each table's state found by its id.
#include "ui/dialog/dialog_state.h"

#include "ui/dialog/control_ids.h"

// Ties each table's fixed description to its changing state through one index, the value of its
// TableId. The views and the states in MainDialog are both indexed by it, so a view listed out of
// order would give a table another's control and sort. startingTableStates fills the states from
// the views, and the lookup from a window to its table walks the views and compares handles.
std::span<const TableView> tableViews() {
  static constexpr TableView kViews[] = {
      {TableId::Summary, Page::Summary, kSummaryListId, {}, nullptr},
      {TableId::Symbols, Page::Symbols, kSymbolListId, kInitialSymbolSort, clickSymbolColumn},
      {TableId::Trades, Page::Trades, kTradeListId, kInitialTradeSort, clickTradeColumn},
      {TableId::CashFlows, Page::CashFlows, kCashListId, kInitialCashSort, clickCashColumn},
      {TableId::Tax, Page::Tax, kTaxListId, {}, nullptr},
      {TableId::OpenPositions, Page::OpenPositions, kOpenPositionListId, kInitialOpenPositionSort,
       clickOpenPositionColumn},
      {TableId::DividendCountries, Page::Tax, kDividendCountryListId, {}, nullptr},
  };
  // The array is static because the span only points at it.
  return kViews;
}

// The views are listed in the order of the ids.
const TableView& tableView(TableId table) {
  return tableViews()[static_cast<std::size_t>(table)];
}

TableStates startingTableStates() {
  TableStates states;
  for (const TableView& view : tableViews()) {
    // Placed by id, not by loop position. The list handle stays null until the control is made.
    TableState& state = states[static_cast<std::size_t>(view.table)];
    state.columns = tableColumns(view.table);
    state.sort = view.initialSort;
    state.rows.table = view.table;
  }
  return states;
}

TableState& tableState(MainDialog& dialog, TableId table) {
  return dialog.tables[static_cast<std::size_t>(table)];
}

const TableState& tableState(const MainDialog& dialog, TableId table) {
  return dialog.tables[static_cast<std::size_t>(table)];
}

HWND tableList(const MainDialog& dialog, TableId table) { return tableState(dialog, table).list; }

std::optional<TableId> tableOfList(const MainDialog& dialog, HWND window) {
  // Lists not made yet have null handles too, so a null window would otherwise match the first of
  // them.
  if (window == nullptr) return std::nullopt;
  for (const TableView& view : tableViews()) {
    if (tableList(dialog, view.table) == window) return view.table;
  }
  return std::nullopt;
}

bool isTableList(const MainDialog& dialog, HWND window) {
  return tableOfList(dialog, window).has_value();
}

bool isLoading(const MainDialog& dialog) { return dialog.pendingLoad != nullptr; }

void noteWorkEnded(MainDialog& dialog) { dialog.workEndedAt = GetTickCount64(); }

std::optional<std::uint64_t> msSinceWorkEnded(const MainDialog& dialog) {
  // Empty means no work has ended yet, which differs from 0 ms ago. An end noted at 10000 and
  // asked about at 10250 gives 250.
  if (!dialog.workEndedAt) return std::nullopt;
  return GetTickCount64() - *dialog.workEndedAt;
}
