// The line above a tax table in PLN and the reason of a year without an estimate.
#include "ui/tables/tax_in_pln_texts.h"

#include <cstddef>
#include <cstdint>

#include "text/decimal_text.h"

namespace {

void appendDigits(std::u16string& text, std::int32_t value, std::size_t width) {
  const std::u16string digits = decimalText(value);
  if (digits.size() < width) text.append(width - digits.size(), u'0');
  text += digits;
}

}  // namespace

std::u16string isoDateText16(CalendarDate date) {
  std::u16string text;
  appendDigits(text, date.year, 4);
  text += u'-';
  appendDigits(text, date.month, 2);
  text += u'-';
  appendDigits(text, date.day, 2);
  return text;
}

std::u16string missingRateText(CalendarDate date) {
  return u"brak kursu NBP z " + isoDateText16(date);
}

std::u16string taxNoteText(const TaxSummary& tax) {
  if (!tax.converted) return {};
  std::u16string text(kConvertedTaxNote);
  if (!tax.allYearsEstimated) {
    text += u' ';
    text += kLossesNotCarriedNote;
  }
  return text;
}
