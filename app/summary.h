#pragma once
// The console summary of one report: a fixed text, all numbers in the shared text forms, and its currency warning.
#include <string>

#include "analysis/report.h"
#include "statement/records.h"

// The summary shows amounts as PLN; this line tells when they are not:
// "Uwaga: rachunek w walucie EUR — …" with a line end, for standard error; for
// an unknown currency "Uwaga: nie rozpoznano waluty rachunku („Euro”) — …";
// empty for an account in PLN. With `estimateInWindow` (the cached rates
// convert every amount) the line for a named currency adds that the window
// shows the estimate in PLN.
std::u16string currencyWarning(const Statement& statement, bool estimateInWindow = false);

// Without `withUnit` the amounts carry no "zł": the account's currency is unknown.
std::u16string buildSummaryText(const Report& report, bool withUnit = true);

// Writes buildSummaryText to standard output; write errors are ignored.
void printSummary(const Report& report, bool withUnit = true);
