#pragma once
// What each figure means, in Polish: one text per summary row, column title and chart info line.
#include <cstddef>
#include <span>
#include <string_view>

#include "ui/tables/table_columns.h"

// The window shows these as tooltips and the user's guide (docs/pomoc.md)
// repeats every one of them word for word.

struct FigureTip {
  std::u16string_view name;  // a row label or column title as the window shows it
  std::u16string_view text;
};

// The tip of a "Podsumowanie" row by its label; a year's row ("2024  (12
// transakcji)") has the year tip. Empty for a label the summary never shows.
std::u16string_view summaryRowTip(std::u16string_view label);

// The tip of a column of `table` by its title; empty for the tax table's
// filler column, which has no title, and for a title the table does not have.
std::u16string_view columnTip(TableId table, std::u16string_view title);

// The chart's information box has two lines (see chartInfoLine1 and
// chartInfoLine2); empty past the last.
inline constexpr std::size_t kChartInfoLineCount = 2;
std::u16string_view chartInfoLineTip(std::size_t line);

// The status line's figures ("Transakcji", "Saldo", ...) in one text.
std::u16string_view statusLineTip();

// Every tip in the order the guide lists them: the summary's rows, then each
// table's columns, the chart's lines and the status line.
struct FigureTipGroup {
  std::u16string_view heading;
  std::span<const FigureTip> tips;
};
std::span<const FigureTipGroup> figureTipGroups();
