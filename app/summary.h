#pragma once
// The console summary of one report: a fixed text, all numbers in the shared text forms.
#include <string>

#include "analysis/report.h"

// Without `withUnit` the amounts carry no "zł": the account's currency is unknown.
std::u16string buildSummaryText(const Report& report, bool withUnit = true);

// Writes buildSummaryText to standard output; write errors are ignored.
void printSummary(const Report& report, bool withUnit = true);
