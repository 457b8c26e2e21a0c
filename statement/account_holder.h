#pragma once
// The account's number and its owner's name as the account block of a history sheet writes them.
#include <string>
#include <string_view>

#include "xlsx/workbook.h"

struct AccountHolder {
  std::u16string accountNumber;  // by the "Account" label; empty without one
  std::u16string owner;          // by the "Name and surname" label; empty without one
};

// The value of the last `label` in the block's first rows: the cell to its
// right when the label's row holds only the two (label and value side by
// side), else the cell below it (labels over values); blanks around it dropped.
std::u16string labelledValue(const SheetTable& table, std::u16string_view label);

AccountHolder readAccountHolder(const SheetTable& table);
