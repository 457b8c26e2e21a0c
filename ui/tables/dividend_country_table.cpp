// The rows of the dividends by country: figures as the tax table writes them, the rate, the note.
#include "ui/tables/dividend_country_table.h"

#include <cmath>
#include <string>

#include "analysis/dividends_by_country.h"
#include "text/decimal_text.h"

namespace {

// Turns the report's dividend entries, one per year and country, into formatted rows.
// buildDividendCountryRows decides once for the whole table whether figures may be shown and in
// which unit; addCountryRow then appends a row's cells strictly in the order of kColumns, so a
// column moved in one place must be moved in the other.
constexpr std::u16string_view kDash = u"\u2014";
constexpr ColumnAlign L = ColumnAlign::Left;
constexpr ColumnAlign R = ColumnAlign::Right;

constexpr ColumnSpec kColumns[] = {
    {u"Rok", 44, L},
    {u"Kraj", 110, L},
    {u"Dyw. brutto", 90, R},
    {u"Potr\u0105cono", 80, R},
    {u"Stawka", 64, R},
    {u"Odliczenie w PL", 100, R},
    {u"Dop\u0142ata PL", 84, R},
    {u"Uwagi", 360, L},
};

// The tax table's money form: less than half a grosz either way is no figure.
std::u16string moneyOrDash(double value, std::u16string_view currency) {
  if (std::fabs(value) < 0.005) return std::u16string(kDash);
  return moneyText(value, currency);
}

std::u16string rateCell(const CountryDividends& row) {
  // Written as a negated comparison so that a NaN gross gets the dash too, as zero and negative
  // amounts do.
  if (!(row.gross > 0)) return std::u16string(kDash);
  return withholdingRateText(row.rateWithheld) + u" %";
}

void addCountryRow(TableRows& rows, const CountryDividends& row, std::u16string_view currency,
                   bool figures) {
  // The note alone decides the kind, even when figures are withheld and the note cell itself stays
  // blank.
  beginRow(rows, row.note.empty() ? RowKind::Plain : RowKind::Loss);
  appendCell(rows, decimalText(row.year));
  appendCell(rows, row.country);
  for (const double value : {row.gross, row.withheld}) {
    appendCell(rows, figures ? moneyOrDash(value, currency) : std::u16string(kDash));
  }
  appendCell(rows, figures ? rateCell(row) : std::u16string(kDash));
  for (const double value : {row.creditable, row.topUp}) {
    appendCell(rows, figures ? moneyOrDash(value, currency) : std::u16string(kDash));
  }
  appendCell(rows, figures ? std::u16string_view(row.note) : std::u16string_view());
}

}  // namespace

std::span<const ColumnSpec> dividendCountryColumns() { return kColumns; }

TableRows buildDividendCountryRows(const Report& report, std::u16string_view currency) {
  const std::vector<CountryDividends>& countries = report.tax.dividendCountries;
  const bool converted = report.tax.converted;
  // An unconverted EUR account fails both tests: its rows keep year and country, show dashes for
  // the five figures and leave the note empty.
  const bool figures = converted || isHomeCurrency(currency);
  const std::u16string_view unit = converted ? kHomeCurrency : currency;
  TableRows rows = makeTableRows(std::size(kColumns), countries.size());
  for (const CountryDividends& row : countries) addCountryRow(rows, row, unit, figures);
  return rows;
}
