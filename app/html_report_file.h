#pragma once
// The console's report page: made from the run's statement and report, written through the file
// replacer.
#include <filesystem>
#include <string_view>

#include "analysis/report.h"
#include "statement/records.h"

// The page of the whole history without a filter, its chart with the
// built-in inflation figures, stamped with the local time; false when the file
// could not be written (the old contents then stay).
bool writeHtmlReportFile(const std::filesystem::path& file, const Statement& statement,
                         const Report& report, std::u16string_view inputPath);
