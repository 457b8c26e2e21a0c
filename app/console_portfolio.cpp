// Reads the console's inputs on worker threads and joins them into one portfolio in PLN, with its notes.
#include "app/console_portfolio.h"

#include <utility>

#include "analysis/portfolio_pln.h"
#include "statement/export_set.h"
#include "statement/export_set_text.h"
#include "statement/load_exports.h"
#include "statement/read_fault_text.h"
#include "statement/unreadable_rows_text.h"
#include "text/ascii_case.h"

namespace {

// The length test has to come first: for a text shorter than the ending, the unsigned subtraction
// would wrap and substr would throw. "a.XLSX" has 6 characters, so substr(1) leaves ".XLSX" to
// compare.
bool endsWithNoCase(std::u16string_view text, std::u16string_view ending) {
  return text.size() >= ending.size() && equalsNoCase(text.substr(text.size() - ending.size()), ending);
}

// An empty text adds nothing, so a check with nothing to report leaves no blank line in the notes.
void appendLine(std::u16string& notes, const std::u16string& line) {
  if (!line.empty()) notes += line + u"\n";
}

}  // namespace

bool isWorkbookInput(std::u16string_view argument) {
  return endsWithNoCase(argument, u".xlsx") || endsWithNoCase(argument, u".xlsm");
}

ConsolePortfolio loadConsolePortfolio(const std::vector<std::u16string>& paths,
                                      const std::vector<std::filesystem::path>& files) {
  std::vector<ExportSource> sources;
  // Path and file are paired by index; entries beyond the shorter list are not loaded.
  for (std::size_t i = 0; i < paths.size() && i < files.size(); ++i) sources.push_back({paths[i], files[i]});
  ImportOptions options;
  options.openPositions = false;
  std::vector<ExportFile> loaded = loadExports(sources, options);
  ConsolePortfolio result;
  // An index equal to loaded.size() means that no input failed. One failure rejects the whole set,
  // and the statement and notes stay empty.
  if (const std::size_t failed = firstFailedExport(loaded); failed < loaded.size()) {
    result.error = loaded[failed].path + u": " + statementError(loaded[failed].statement);
    return result;
  }
  const Portfolio portfolio = joinExports(std::move(loaded));
  PlnPortfolio pln = portfolioInPln(portfolio, {});
  appendLine(result.notes, differentOwnersWarning(portfolio));
  appendLine(result.notes, differingRecordsNote(portfolio));
  result.notes += leftOutAccountsText(pln.leftOut, u"\n");
  // Goes over the joined accounts, not the converted statement, so an account left out for its
  // currency still reports its unreadable rows.
  for (const PortfolioAccount& account : portfolio.accounts)
    appendLine(result.notes, unreadableRowsNotes(account.statement, u"\n"));
  result.statement = std::move(pln.statement);
  return result;
}
