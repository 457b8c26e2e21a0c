#pragma once
// The text of the status line under the tabs.
#include <string>
#include <string_view>

#include "analysis/report.h"
#include "statement/records.h"

inline constexpr std::u16string_view kNoDataStatus = u"Brak danych \u2014 otw\u00f3rz plik XLSX.";

// "Brak danych — otwórz plik XLSX." before the first report, else the key figures.
std::u16string statusText(const Report& report, const Statement& statement);
