#pragma once
// The console's set of inputs: which arguments are workbooks to read, and the set read and joined in PLN.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "statement/records.h"

// An argument that ends in ".xlsx" or ".xlsm", in any letter case: one more
// input after the first.
bool isWorkbookInput(std::u16string_view argument);

struct ConsolePortfolio {
  // Why nothing can be reported: the first input that cannot be read, named;
  // empty once all are read.
  std::u16string error;
  // Every account's records in PLN (portfolioInPln); the console has no
  // exchange rates, so an account in another currency is left out.
  Statement statement;
  // For standard error: different owners, records that differed, accounts
  // left out, rows that could not be read; each line ends in a line end.
  std::u16string notes;
};

// The files load in parallel; the open-position sheets, of which the console
// shows nothing, are left unread.
ConsolePortfolio loadConsolePortfolio(const std::vector<std::u16string>& paths,
                                      const std::vector<std::filesystem::path>& files);
