#pragma once
// A list's column widths set: to the widest texts, the last column to the right edge, titles whole.
#include <windows.h>

#include <cstddef>
#include <vector>

#include "ui/tables/column_widths.h"
#include "ui/tables/table_columns.h"

void setColumnWidth(HWND list, std::size_t column, int width);

// The table's starting widths at `dpi`, every column.
void setStartingWidths(HWND list, TableId table, int dpi);

// The last column reaches the list's right edge (left of a scroll bar), or
// keeps its own width when the others leave less room.
void stretchLastColumn(HWND list, std::size_t columns);

// Every column as wide as its widest text, its title with room for the sort
// arrow at `dpi` (so that a sort changes no width), or as the user set it; the last one
// also reaches the list's right edge, as an auto-size of the last column does.
// Only the widths that change are set.
void fitColumnsTo(HWND list, TableId table, int dpi, std::vector<int> widths,
                  const UserWidths& user);

// The user has set a column's width: the last column reaches the right edge
// again, or, when the user set the last one, keeps that width as its own.
void keepUserWidth(HWND list, std::size_t columns, std::size_t column);

// The tax list holds its items itself, so its own auto-size sees every cell
// and title; the empty last column takes the room the others leave, so the
// grid reaches the right edge.
void fitTaxColumns(HWND taxList);

// The same for the dividends by country, whose last column is the note: as
// wide as the longest note, or as the room left when that is more.
void fitDividendCountryColumns(HWND list);

// The labels keep their starting width, whatever the account's currency: no
// label is wider, so the values stay in view.
void fitSummaryLabels(HWND summaryList, int dpi);
