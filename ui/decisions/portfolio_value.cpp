// Reading the portfolio-value field and the rule by which the estimate replaces it.
#include "ui/decisions/portfolio_value.h"

#include <cmath>
#include <optional>

#include "analysis/report.h"
#include "text/format.h"

// Decides whether the number in the field is the user's own or may be overwritten by an estimate.
// The field's text is parsed first, then the number is compared with the last automatic value;
// only when they agree within 0.01 and no symbol filter is set can the estimate take over. The
// caller has to remember the returned value as automatic whenever `replaced` is set, or the next
// call will take it for a typed one.
std::u16string portfolioValueText(double value) { return formatAmountField(value); }

PortfolioValueChoice choosePortfolioValue(const Statement& statement, std::int32_t year,
                                          std::u16string_view symbolFilter, double fieldValue,
                                          double lastAutoValue) {
  PortfolioValueChoice choice{fieldValue, false};
  // The comparison is negated so that a NaN difference also returns early, leaving the field's
  // value in place.
  if (!symbolFilter.empty() || !(std::fabs(fieldValue - lastAutoValue) < 0.01)) return choice;
  const double estimate = estimatePortfolioValue(statement, year);
  // A smaller change leaves `replaced` false: with 100.00 in the field, an estimate of 100.004
  // does not rewrite it.
  if (std::fabs(estimate - fieldValue) >= 0.01) choice = {estimate, true};
  return choice;
}

PortfolioValueChoice choosePortfolioValueOfText(const Statement& statement, std::int32_t year,
                                                std::u16string_view symbolFilter,
                                                std::u16string_view fieldText,
                                                double lastAutoValue) {
  const std::optional<double> typed = readAmount(fieldText);
  if (typed) return choosePortfolioValue(statement, year, symbolFilter, *typed, lastAutoValue);
  // The last automatic value stands in for the field too, so the difference is 0 and the estimate
  // is taken; under a symbol filter the last automatic value itself comes back.
  PortfolioValueChoice choice =
      choosePortfolioValue(statement, year, symbolFilter, lastAutoValue, lastAutoValue);
  // Set even when the estimate has not moved, because the field still holds text that has to be
  // overwritten.
  choice.replaced = true;
  choice.notANumber = true;
  return choice;
}

std::u16string valueNoteAfter(std::u16string_view note, const PortfolioValueChoice& choice,
                              std::u16string_view fieldText, std::u16string_view writtenText) {
  // Tested before the text comparison, which would otherwise drop the note as soon as the
  // unreadable text differs from the written one.
  if (choice.notANumber) return notANumberNote(fieldText);
  if (fieldText != writtenText) return {};
  return std::u16string(note);
}

std::u16string notANumberNote(std::u16string_view fieldText) {
  constexpr std::u16string_view kKept = u" \u2014 zostaje warto\u015b\u0107 automatyczna.";
  if (fieldText.empty()) return u"Brak warto\u015bci portfela" + std::u16string(kKept);
  constexpr std::size_t kShownLength = 24;
  // substr stops at the end of a shorter text, so only a text of 25 or more UTF-16 units is cut
  // and gets the ellipsis.
  std::u16string shown(fieldText.substr(0, kShownLength));
  if (fieldText.size() > kShownLength) shown += u"\u2026";
  return u"Warto\u015b\u0107 portfela \u201e" + shown + u"\u201d nie jest liczb\u0105" +
         std::u16string(kKept);
}

std::u16string portfolioValueLabel(std::u16string_view currency) {
  std::u16string label = u"&Warto\u015b\u0107 portfela";
  if (!currency.empty()) {
    label += u" [";
    label += currency;
    label += u']';
  }
  label += u':';
  return label;
}
