// Reading the portfolio-value field and the rule by which the estimate replaces it.
#include "ui/portfolio_value.h"

#include <cmath>

#include "analysis/report.h"
#include "text/format.h"

// Parses and writes the field's amount, and compares it with the last automatic value to tell a
// typed figure from the dialog's own. NaN and infinity are read as 0, so a value from the field is
// finite.
double portfolioValueOfField(std::u16string_view text) {
  const double value = parseAmount(text);
  return std::isfinite(value) ? value : 0.0;
}

std::u16string portfolioValueText(double value) { return formatAmountField(value); }

PortfolioValueChoice choosePortfolioValue(const Statement& statement, std::int32_t year,
                                          std::u16string_view symbolFilter, double fieldValue,
                                          double lastAutoValue) {
  PortfolioValueChoice choice{fieldValue, false};
  // Negated so that a NaN difference also returns here with the field's value.
  if (!symbolFilter.empty() || !(std::fabs(fieldValue - lastAutoValue) < 0.01)) return choice;
  const double estimate = estimatePortfolioValue(statement, year);
  // A NaN estimate fails this test, so the field's value stays then too.
  if (std::fabs(estimate - fieldValue) >= 0.01) choice = {estimate, true};
  return choice;
}
