#pragma once
// The year selector: its items from a statement, and the year an item stands for.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "statement/records.h"

inline constexpr std::u16string_view kAllYearsItem = u"Ca\u0142a historia";

// Every year above 0 of the statement's records, unfiltered, newest first, once each.
std::vector<std::int32_t> statementYears(const Statement& statement);

// The items of the selector: "Cała historia", then the years as decimal text.
std::vector<std::u16string> yearListItems(const Statement& statement);

// The year of the selected item: 0 (all years) for index 0 or no selection
// (negative), else the item's text read as a decimal integer.
std::int32_t yearOfItem(int index, std::u16string_view itemText);
