#pragma once
// Keyboard search in the owner-data tables: the row whose first cell begins
// with what the user typed, as a list view that holds its items finds it.
#include <cstddef>
#include <optional>
#include <string_view>

#include "analysis/report.h"
#include "ui/sorted_table.h"
#include "ui/table_rows.h"

// The first shown row from `start` on whose first cell begins with `text`
// (`whole`: is equal to it), letters compared without case (ASCII, Latin-1
// and the Polish letters). With `wrap` the search goes on from the top to just
// before `start`. None for an empty text or when no row matches.
std::optional<std::size_t> findRowByText(const Report& report, const SortedTable& rows,
                                         std::u16string_view text, std::size_t start, bool whole,
                                         bool wrap);

// The same in formatted rows ("Otwarte pozycje").
std::optional<std::size_t> findRowByText(const TableRows& rows, std::u16string_view text,
                                         std::size_t start, bool whole, bool wrap);
