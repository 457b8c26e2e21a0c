#pragma once
// "Dywidendy wg kraju": the tax estimate's dividends per year and country, every cell formatted.
#include <span>
#include <string_view>

#include "analysis/report.h"
#include "text/home_currency.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_rows.h"

inline constexpr std::u16string_view kDividendCountryTitle = u"Dywidendy wg kraju";

// "Rok", "Kraj", "Dyw. brutto", "Potrącono", "Stawka", "Odliczenie w PL",
// "Dopłata PL", "Uwagi".
std::span<const ColumnSpec> dividendCountryColumns();

// One row per entry of report.tax.dividendCountries, in its order. Money as
// the tax table writes it: in `currency`, or "—" for less than half a grosz;
// the rate as "15 %". A row with a note is a loss (money left abroad). For an
// account not in PLN whose tax was not converted the figures are "—", as in
// the tax table; converted amounts are in PLN.
TableRows buildDividendCountryRows(const Report& report,
                                   std::u16string_view currency = kHomeCurrency);
