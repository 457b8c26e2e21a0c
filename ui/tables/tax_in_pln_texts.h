#pragma once
// The texts of a tax estimate made of amounts converted to PLN at the NBP rates.
#include <string>
#include <string_view>

#include "analysis/tax.h"
#include "text/calendar.h"

inline constexpr std::u16string_view kConvertedTaxNote =
    u"Kwoty przeliczone na PLN po \u015brednim kursie NBP (tabela A) z ostatniego dnia "
    u"roboczego przed dat\u0105 ka\u017cdej operacji.";

inline constexpr std::u16string_view kLossesNotCarriedNote =
    u"Straty lat bez pe\u0142nego szacunku (\u201e\u2014\u201d) nie s\u0105 przenoszone na "
    u"kolejne lata.";

// "YYYY-MM-DD".
std::u16string isoDateText16(CalendarDate date);

// Why a year has no estimate: "brak kursu NBP z 2024-03-05", the date of its
// first amount without a rate.
std::u16string missingRateText(CalendarDate date);

// The line above the tax table: empty unless the amounts were converted;
// then kConvertedTaxNote, followed by kLossesNotCarriedNote when a year has
// no estimate.
std::u16string taxNoteText(const TaxSummary& tax);
