// The first report, orders, widths and years of a loaded workbook, or the fault when memory runs out.
#include "ui/decisions/first_view.h"

#include <exception>

#include "statement/import.h"
#include "ui/tables/open_position_table.h"
#include "ui/tables/table_columns.h"
#include "ui/decisions/portfolio_value.h"
#include "ui/decisions/year_list.h"

namespace {

void makeFirstView(const LoadRequest& request, LoadedWorkbook& loaded) {
  const Statement& statement = loaded.statement;
  loaded.autoValue = estimatePortfolioValue(statement, 0);
  const PortfolioValueChoice choice = choosePortfolioValueOfText(
      statement, 0, request.filter, portfolioValueText(loaded.autoValue), loaded.autoValue);
  loaded.reportValue = choice.value;
  if (choice.replaced) loaded.autoValue = choice.value;
  computeReport(statement, loaded.reportValue, request.filter, 0, loaded.report);
  nameSymbolAccounts(loaded.report, loaded.accountNames);
  for (const TableId table : kSortedTables) {
    const auto index = static_cast<std::size_t>(table);
    loaded.orders[index] = sortTable(loaded.report, table, request.sorts[index]);
  }
  for (const TableId table : kMeasuredTables) {
    loaded.widestTexts[static_cast<std::size_t>(table)] = widestTextCandidates(statement, table);
  }
  loaded.openBaseOrder = openPositionBaseOrder(statement.openPositions);
  loaded.yearItems = yearListItems(statement);
}

}  // namespace

void prepareFirstView(const LoadRequest& request, LoadedWorkbook& loaded) {
  try {
    makeFirstView(request, loaded);
  } catch (const std::exception&) {
    // The file was read but cannot be shown: what was made goes, and the
    // status line says why.
    loaded = LoadedWorkbook{};
    loaded.statement = failedStatement(ReadFault::OutOfMemory);
  }
}
