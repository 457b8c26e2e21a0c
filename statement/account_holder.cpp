// Finds the account number and the owner's name by their labels in the account block.
#include "statement/account_holder.h"

#include <algorithm>
#include <cstddef>

#include "statement/account_currency.h"

namespace {

// The block is where Balance, Equity and the currency are.
constexpr std::size_t kBlockRowsScanned = 10;

// Rows may differ in length, and a label in the table's last row asks for the row after it; both
// cases give an empty text.
std::u16string_view textAt(const SheetTable& table, std::size_t row, std::size_t column) {
  if (row >= table.size() || column >= table[row].size()) return {};
  return table[row][column].text;
}

bool holdsOnlyLabelAndValue(const SheetRow& row, std::size_t labelColumn) {
  for (std::size_t j = 0; j < row.size(); ++j) {
    if (j == labelColumn || j == labelColumn + 1) continue;
    if (!withoutBlanks(row[j].text).empty()) return false;
  }
  return true;
}

}  // namespace

// Each match overwrites the value, so the last label in reading order wins, even when the cell it
// points to is blank.
std::u16string labelledValue(const SheetTable& table, std::u16string_view label) {
  std::u16string value;
  const std::size_t rowLimit = std::min(table.size(), kBlockRowsScanned);
  for (std::size_t i = 0; i < rowLimit; ++i) {
    for (std::size_t j = 0; j < table[i].size(); ++j) {
      if (table[i][j].text != label) continue;
      // A row of "Account", "123" gives "123" from the right. A row of "Account", "Name and
      // surname", "Currency" holds a third text, so the value comes from the cell below.
      const bool sideBySide = holdsOnlyLabelAndValue(table[i], j);
      value = std::u16string(withoutBlanks(sideBySide ? textAt(table, i, j + 1) : textAt(table, i + 1, j)));
    }
  }
  return value;
}

AccountHolder readAccountHolder(const SheetTable& table) {
  return {labelledValue(table, u"Account"), labelledValue(table, u"Name and surname")};
}
