#pragma once
// The portfolio-value field: reading it, and when the dialog's own estimate replaces it.
#include <cstdint>
#include <string>
#include <string_view>

#include "statement/records.h"

// The text the dialog writes into the field ("1234,50").
std::u16string portfolioValueText(double value);

struct PortfolioValueChoice {
  double value = 0;  // the value to compute the report with
  bool replaced =
      false;  // true: write `value` into the field and remember it as the last automatic value
  bool notANumber = false;  // the field's text was no number; the status line says so
};

// While the field still holds the dialog's own last value (within 0.01) and no
// symbol filter is set, the value follows the estimate for the chosen year.
// A value typed by the user stays.
PortfolioValueChoice choosePortfolioValue(const Statement& statement, std::int32_t year,
                                          std::u16string_view symbolFilter, double fieldValue,
                                          double lastAutoValue);

// The same choice from the field's text, read as the console reads its value
// argument (readAmount, digit groups included). A text that is no number (empty,
// "abc", "1e309") is not taken: the automatic value stays, as if the field
// still held it, and is written back into the field.
PortfolioValueChoice choosePortfolioValueOfText(const Statement& statement, std::int32_t year,
                                                std::u16string_view symbolFilter,
                                                std::u16string_view fieldText,
                                                double lastAutoValue);

// What the status line says, before the figures, about a field text that was
// no number: "Wartość portfela „abc” nie jest liczbą — zostaje wartość
// automatyczna." (a long text cut to its first 24 characters and "…"), or, for
// an empty field, "Brak wartości portfela — zostaje wartość automatyczna.".
std::u16string notANumberNote(std::u16string_view fieldText);

// The note after a recalculation: a new one for a field text that was no
// number; the one in force (`note`) while the field still holds the text the
// dialog itself last wrote into it (`writtenText`), since the user has not
// changed the value; none once the user has.
std::u16string valueNoteAfter(std::u16string_view note, const PortfolioValueChoice& choice,
                              std::u16string_view fieldText, std::u16string_view writtenText);

// The value field's label, in the loaded account's currency: "&Wartość
// portfela [EUR]:", and without a unit ("&Wartość portfela:") when the
// currency is unknown (empty).
std::u16string portfolioValueLabel(std::u16string_view currency);
