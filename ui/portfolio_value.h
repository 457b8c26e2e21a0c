#pragma once
// The portfolio-value field: reading it, and when the dialog's own estimate replaces it.
#include <cstdint>
#include <string>
#include <string_view>

#include "statement/records.h"

// The field's text as a value; a text that is no finite number counts as 0.
double portfolioValueOfField(std::u16string_view text);

// The text the dialog writes into the field ("1234,50").
std::u16string portfolioValueText(double value);

struct PortfolioValueChoice {
  double value = 0;  // the value to compute the report with
  bool replaced =
      false;  // true: write `value` into the field and remember it as the last automatic value
};

// While the field still holds the dialog's own last value (within 0.01) and no
// symbol filter is set, the value follows the estimate for the chosen year.
// A value typed by the user stays.
PortfolioValueChoice choosePortfolioValue(const Statement& statement, std::int32_t year,
                                          std::u16string_view symbolFilter, double fieldValue,
                                          double lastAutoValue);
