// The rows of the dividends-by-country table, written as the tax table writes its amounts.
#include "ui/tables/dividend_country_table.h"

#include <cmath>

#include "text/decimal_text.h"

namespace {

constexpr ColumnAlign L = ColumnAlign::Left;
constexpr ColumnAlign R = ColumnAlign::Right;
constexpr std::u16string_view kDash = u"\u2014";

constexpr ColumnSpec kColumns[] = {
    {u"Rok", 44, L},
    {u"Kraj", 110, L},
    {u"Dyw. brutto", 90, R},
    {u"Potr\u0105cono", 80, R},
    {u"Stawka", 64, R},
    {u"Odliczono w PL", 96, R},
    {u"Dop\u0142ata", 84, R},
    {u"Uwagi", 320, L},
};

struct CountryFigures {
  double gross = 0;
  double withheld = 0;
  double creditable = 0;
  double topUp = 0;
};

void appendFigures(TableRows& rows, const CountryFigures& figures, std::u16string_view rate,
                   std::u16string_view currency) {
  const bool shown = isHomeCurrency(currency);
  for (const double amount : {figures.gross, figures.withheld}) {
    appendCell(rows, shown ? moneyText(amount, currency) : std::u16string(kDash));
  }
  appendCell(rows, shown ? rate : kDash);
  for (const double amount : {figures.creditable, figures.topUp}) {
    appendCell(rows, shown ? moneyText(amount, currency) : std::u16string(kDash));
  }
}

}  // namespace

std::span<const ColumnSpec> dividendCountryColumns() { return kColumns; }

std::u16string withholdingRateText(const CountryDividends& row) {
  if (!(row.gross > 0) || !std::isfinite(row.rateWithheld)) return std::u16string(kDash);
  const double thousandths = std::round(row.rateWithheld * 100000.0) / 1000.0;
  return plainNumberText(thousandths, 0) + u" %";
}

TableRows buildDividendCountryRows(const Report& report, std::u16string_view currency) {
  const std::vector<CountryDividends>& countries = report.tax.dividendCountries;
  TableRows rows = makeTableRows(std::size(kColumns), countries.size() + 1);
  if (countries.empty()) return rows;
  CountryFigures total;
  for (const CountryDividends& country : countries) {
    beginRow(rows, RowKind::Plain);
    appendCell(rows, decimalText(country.year));
    appendCell(rows, country.country);
    appendFigures(rows, {country.gross, country.withheld, country.creditable, country.topUp},
                  withholdingRateText(country), currency);
    appendCell(rows, isHomeCurrency(currency) ? std::u16string_view(country.note) : u"");
    total.gross += country.gross;
    total.withheld += country.withheld;
    total.creditable += country.creditable;
    total.topUp += country.topUp;
  }
  beginRow(rows, RowKind::Emphasis);
  appendCell(rows, kTotalRowTitle);
  appendCell(rows, u"");
  appendFigures(rows, total, u"", currency);
  appendCell(rows, u"");
  return rows;
}
