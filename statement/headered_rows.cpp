// Finding the header row and handing on the rows below it, one row at a time.
#include "statement/headered_rows.h"

#include <algorithm>

namespace {

bool rowHasText(const SheetRow& row, std::u16string_view text) {
  return std::any_of(row.begin(), row.end(), [&](const Cell& cell) { return cell.text == text; });
}

}  // namespace

void restartRows(HeaderedRows& rows) {
  rows.head.clear();
  rows.haveHeader = false;
  rows.headerFinal = false;
  rows.forgetRecords();
}

void takeRow(HeaderedRows& rows, std::size_t index, const SheetRow& row) {
  if (index < kKeptHeadRows) {
    // Rows the sheet skips become empty ones, so a row's place in `head` stays its index: after
    // rows 0 and 3, `head` has four rows.
    if (rows.head.size() <= index) rows.head.resize(index + 1);
    rows.head[index] = row;
  }
  if (!rows.headerFinal) {
    if (rowHasText(row, rows.header)) {
      rows.haveHeader = true;
      rows.headerFinal = true;
      rows.forgetRecords();
      rows.onHeader(row);
      return;
    }
    // Only the first fallback row counts, and `headerFinal` stays false, so the rows below it are
    // still searched for the real header while they are handed on as records.
    if (!rows.haveHeader && !rows.fallbackHeader.empty() && rowHasText(row, rows.fallbackHeader)) {
      rows.haveHeader = true;
      rows.forgetRecords();
      rows.onHeader(row);
      return;
    }
  }
  if (rows.haveHeader) rows.onRecord(index, row);
}

SheetTable headOfTable(const HeaderedRows& rows, std::size_t tableRows) {
  SheetTable head = rows.head;
  head.resize(std::min(tableRows, kKeptHeadRows));
  return head;
}
