#pragma once
// Which page each tab shows and which table an export takes.
#include <optional>
#include <string_view>

#include "ui/table_columns.h"

// Tab index i shows page i.
enum class Page { Summary, Symbols, Trades, CashFlows, Tax, Chart };
inline constexpr int kTabCount = 6;

// "Podsumowanie", "Symbole", "Transakcje", "Przepływy gotówki", "Podatek PL", "Wykres".
std::u16string_view tabTitle(Page page);

// The page of a tab index; none for an index outside 0..5 (no tab selected).
std::optional<Page> pageOfTab(int tab);

// A page is shown exactly when its tab is the selected one.
bool isPageShown(Page page, int currentTab);

// The table that "Eksport CSV" writes: none on "Wykres", the summary for any
// index that is no other table's.
std::optional<TableId> exportTableOfTab(int currentTab);
