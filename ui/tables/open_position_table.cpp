// "Otwarte pozycje": its positions in their base order, what its cells work out, its rows.
#include "ui/tables/open_position_table.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <system_error>

#include "analysis/cash_types.h"
#include "ui/tables/table_columns.h"

namespace {

// The columns as ui/tables/table_columns.cpp lists them.
constexpr std::size_t kSymbolColumn = 0;
// These numbers decide which cells are blanked and which columns the base order sorts by, so they
// must move along with the table's column list.
constexpr std::size_t kVolumeColumn = 2;
constexpr std::size_t kOpenDateColumn = 3;
constexpr std::size_t kOpenPriceColumn = 4;
constexpr std::size_t kMarketPriceColumn = 5;
constexpr std::size_t kMarketValueColumn = 7;

// The market value is volume times market price, so lacking either column leaves nothing to
// multiply.
bool hasMarketValue(const OpenSheetColumns& columns) {
  return columns.volume && columns.marketPrice;
}

// A cell of a column the sheet lacks, or worked out from one, stays empty.
bool isAbsent(const OpenSheetColumns& columns, std::size_t column) {
  switch (column) {
    case kVolumeColumn: return !columns.volume;
    case kOpenPriceColumn: return !columns.openPrice;
    case kMarketPriceColumn: return !columns.marketPrice;
    case kMarketValueColumn: return !hasMarketValue(columns);
    default: return false;
  }
}

void addToTotals(OpenTotals& totals, const OpenPosition& p) {
  addToColumnTotals(openPositionTable(), p, totals.columns);
  // Adds costs with their sign: a gross result of 100, commission of -5 and swap of -2 add 93 to
  // the total.
  totals.statedPnl += (p.grossPnl + p.commission) + p.swap;
}

// Totals only the listed positions. The indices are not range-checked, so they must belong to this
// list.
OpenTotals sumOpenPositions(const std::vector<OpenPosition>& positions,
                            const std::vector<std::size_t>& shown) {
  OpenTotals totals;
  for (const std::size_t i : shown) addToTotals(totals, positions[i]);
  return totals;
}


std::vector<std::size_t> allIndices(std::size_t count) {
  std::vector<std::size_t> indices(count);
  std::iota(indices.begin(), indices.end(), std::size_t{0});
  return indices;
}

}  // namespace

OpenSheetColumns openSheetColumns(const Statement& statement) {
  return {statement.openHasVolume, statement.openHasOpenPrice, statement.openHasMarketPrice};
}

// Sorts twice, the minor key first: by opening date, then by symbol. The second pass has to leave
// equal symbols in the order it receives them, or the dates within a symbol would be lost;
// swapping the passes would make the date the main key.
std::vector<std::size_t> openPositionBaseOrder(const std::vector<OpenPosition>& positions) {
  const std::vector<std::size_t> byDate =
      openPositionOrder(positions, allIndices(positions.size()),
                        {static_cast<std::int32_t>(kOpenDateColumn), true});
  return openPositionOrder(positions, byDate, {static_cast<std::int32_t>(kSymbolColumn), true});
}

OpenPositionView viewOpenPositions(const Statement& statement,
                                   const std::vector<std::size_t>& baseOrder,
                                   std::u16string_view symbolFilter, SortState sort) {
  const std::vector<OpenPosition>& positions = statement.openPositions;
  OpenPositionView view;
  view.columns = openSheetColumns(statement);
  view.missingColumn = statement.openPositionsMissingColumn;
  // Returns with no order and no totals. rowCount then reports one row, which carries the message
  // about the missing column.
  if (!view.missingColumn.empty()) return view;
  // The records are read once, in their own order, which a million of them
  // need to be read fast; the base order then only looks up the flags.
  std::vector<char> passes(positions.size(), 0);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (symbolFilter.empty() || containsNoCase(positions[i].symbol, symbolFilter)) {
      passes[i] = 1;
      // Summed as the filter passes a record, so the totals do not depend on the sort. They match
      // the rows only if baseOrder names every position once.
      addToTotals(view.totals, positions[i]);
    }
  }
  std::vector<std::size_t> kept;
  // Without a filter every position is kept and the size is known in advance; with one, the list
  // grows as needed.
  kept.reserve(symbolFilter.empty() ? baseOrder.size() : 0);
  for (const std::size_t i : baseOrder) {
    // Skips indices beyond the list, so a base order longer than the positions cannot cause a read
    // past the end of the flags.
    if (i < positions.size() && passes[i] != 0) kept.push_back(i);
  }
  // The base order is already the initial one.
  view.order = sort == kInitialOpenPositionSort ? std::move(kept)
                                                : openPositionOrder(positions, kept, sort);
  return view;
}

// Copies the shown records in display order and renumbers the view to match: an order of 4, 1
// returns copies of those two and becomes 0, 1. From then on the view belongs with the returned
// records and no longer with the original list.
std::vector<OpenPosition> shownRecords(const std::vector<OpenPosition>& positions,
                                       OpenPositionView& view) {
  std::vector<OpenPosition> records;
  records.reserve(view.order.size());
  for (const std::size_t i : view.order) records.push_back(positions[i]);
  view.order = allIndices(records.size());
  return records;
}

// Builds a temporary statement only to reuse the filter and the initial order. The view is dropped
// and the caller gets independent copies.
std::vector<OpenPosition> shownOpenPositions(const std::vector<OpenPosition>& positions,
                                             std::u16string_view symbolFilter) {
  Statement statement;
  statement.openPositions = positions;
  OpenPositionView view = viewOpenPositions(statement, openPositionBaseOrder(positions),
                                            symbolFilter, kInitialOpenPositionSort);
  return shownRecords(positions, view);
}

std::u16string missingOpenColumnText(std::u16string_view title) {
  std::u16string text = u"Arkusz otwartych pozycji nie ma kolumny \u201E";
  text += title;
  text += u"\u201D.";
  return text;
}

// Three positions make four rows, the last for the totals. With none there is no totals row
// either.
std::size_t rowCount(const OpenPositionView& view) {
  if (!view.missingColumn.empty()) return 1;
  return view.order.empty() ? 0 : view.order.size() + 1;
}

std::u16string openPositionCell(const std::vector<OpenPosition>& positions,
                                const OpenPositionView& view, std::size_t row, std::size_t column,
                                std::u16string_view currency, AccountNames accounts) {
  // Comes first because the order is empty in this state, and row 0 would otherwise pass for the
  // totals row.
  if (!view.missingColumn.empty()) {
    return row == 0 && column == 0 ? missingOpenColumnText(view.missingColumn) : std::u16string();
  }
  // Checked before the totals, so a column the sheet lacks is blank in the totals row as well as
  // in the positions.
  if (row > view.order.size() || isAbsent(view.columns, column)) return {};
  if (row == view.order.size()) return openPositionTotalText(view.totals.columns, column, currency);
  if (view.order[row] >= positions.size()) return {};
  return openPositionCellText(positions[view.order[row]], column, currency, accounts);
}

// Reads row numbers the same way as openPositionCell, and the two must stay in step. Without the
// first check the message row would be emphasised, since 0 equals the size of the empty order.
RowKind openPositionKind(const std::vector<OpenPosition>& positions,
                         const OpenPositionView& view, std::size_t row) {
  if (!view.missingColumn.empty()) return RowKind::Plain;
  if (row == view.order.size()) return RowKind::Emphasis;
  if (row > view.order.size() || view.order[row] >= positions.size()) return RowKind::Plain;
  return openPositionRowKind(positions[view.order[row]]);
}

// Formats every cell up front, in row and then column order, which is the order appendCell relies
// on. The page calls openPositionCell directly instead and avoids holding all the texts at once.
TableRows buildOpenPositionRows(const std::vector<OpenPosition>& positions,
                                const OpenPositionView& view, std::u16string_view currency) {
  const std::size_t columns = tableColumns(TableId::OpenPositions).size();
  const std::size_t count = rowCount(view);
  TableRows rows = makeTableRows(columns, count);
  for (std::size_t row = 0; row < count; ++row) {
    beginRow(rows, openPositionKind(positions, view, row));
    for (std::size_t column = 0; column < columns; ++column) {
      appendCell(rows, openPositionCell(positions, view, row, column, currency));
    }
  }
  return rows;
}

// Applies no filter: the list must already hold just the positions to show. Only their order and
// totals are worked out here before the other overload formats them.
TableRows buildOpenPositionRows(const std::vector<OpenPosition>& shown, SortState sort,
                                std::u16string_view currency) {
  OpenPositionView view;
  view.order = openPositionOrder(shown, sort);
  view.totals = sumOpenPositions(shown, view.order);
  return buildOpenPositionRows(shown, view, currency);
}
