#pragma once
// Which page each tab shows and which table an export takes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/tables/table_columns.h"

// Tab index i shows page i.
enum class Page { Summary, Symbols, Trades, CashFlows, Tax, Chart, OpenPositions };
inline constexpr int kTabCount = 7;

// "Podsumowanie", "Symbole", "Transakcje", "Przepływy gotówki", "Podatek PL", "Wykres",
// "Otwarte pozycje".
std::u16string_view tabTitle(Page page);

// The page of a tab index; none for an index outside 0..6 (no tab selected).
std::optional<Page> pageOfTab(int tab);

// A page is shown exactly when its tab is the selected one.
bool isPageShown(Page page, int currentTab);

// Whether a tab switch gives the focus to the new page's table (the chart on
// "Wykres"), so that its keys work at once and a hidden page keeps none:
// always but from the tab strip itself, where the arrow keys go on along the tabs.
bool pageTakesFocus(bool focusOnTabStrip);

// The table that "Eksport CSV" writes: none on "Wykres", the summary for any
// index that is no other table's.
std::optional<TableId> exportTableOfTab(int currentTab);

// The file name the save dialog suggests for a table's export: the table's
// name, the year when one is chosen (year < 1: the whole history), ".csv",
// such as "transakcje-2024.csv". The open positions are today's holding, which
// no year choice changes, so their name carries no year.
std::u16string suggestedExportName(TableId table, std::int32_t year);
