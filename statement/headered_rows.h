#pragma once
// Streamed sheet rows: the first kept for the account block, the header found, the rest handed on.
#include <cstddef>
#include <functional>
#include <string_view>

#include "xlsx/workbook.h"

// The account block lies within the first rows (the figures below their
// labels on the eleventh at most); nothing further down is kept.
inline constexpr std::size_t kKeptHeadRows = 11;

// Rows are taken in ascending index, and the header is the one a search of
// the whole table from its top would find: the first row with `header`, else
// the first with `fallbackHeader` (when not empty). A row that takes the header over from
// the fallback one calls `onHeader` again; what was read below the other is
// dropped first (`forgetRecords`), as it is when the rows start again.
struct HeaderedRows {
  std::u16string_view header;
  std::u16string_view fallbackHeader;
  std::function<void(const SheetRow& headerRow)> onHeader;
  // `index` is the row's place in the table: its number in the sheet less one.
  std::function<void(std::size_t index, const SheetRow& row)> onRecord;
  std::function<void()> forgetRecords;

  SheetTable head{};
  bool haveHeader = false;
  bool headerFinal = false;
};

// The rows start again from the sheet's first row.
void restartRows(HeaderedRows& rows);
void takeRow(HeaderedRows& rows, std::size_t index, const SheetRow& row);
// The first rows as the table of `tableRows` rows holds them.
SheetTable headOfTable(const HeaderedRows& rows, std::size_t tableRows);
