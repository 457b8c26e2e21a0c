#pragma once
// The console summary of one report: a fixed text, all numbers in the shared text forms.
#include <string>

#include "analysis/report.h"

std::u16string buildSummaryText(const Report& report);

// Writes buildSummaryText to standard output; write errors are ignored.
void printSummary(const Report& report);
