#pragma once
// The dividends-by-country table of "Podatek PL": its columns and its rows from the tax estimate.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "analysis/report.h"
#include "text/home_currency.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_rows.h"

// Per year and country: "Rok", "Kraj", "Dyw. brutto", "Potrącono", "Stawka",
// "Odliczono w PL", "Dopłata", "Uwagi" (the note, which fills the room left).
enum DividendCountryColumn : std::size_t {
  kCountryYearColumn,
  kCountryNameColumn,
  kCountryGrossColumn,
  kCountryWithheldColumn,
  kCountryRateColumn,
  kCountryCreditableColumn,
  kCountryTopUpColumn,
  kCountryNoteColumn,
};

std::span<const ColumnSpec> dividendCountryColumns();

// The rate withheld as the table writes it, to a thousandth of a percent and
// no more decimals than it needs: "15 %", "26,375 %"; "—" without a gross.
std::u16string withholdingRateText(const CountryDividends& row);

// One row per year and country of report.tax.dividendCountries, then a "SUMA"
// row whose top-up is the tax table's "Dopłata dyw." total; no rows when there
// are none. The amounts are PLN; an account in another currency, whose window
// estimates no tax, shows "—" in place of every figure, as the tax table does.
TableRows buildDividendCountryRows(const Report& report,
                                   std::u16string_view currency = kHomeCurrency);
