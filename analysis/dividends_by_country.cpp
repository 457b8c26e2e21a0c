// The dividends grouped by the country of their symbols, with the top-up owed on each country's
// own.
#include "analysis/dividends_by_country.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "analysis/cash_types.h"
#include "text/ascii_case.h"
#include "text/format.h"

namespace {

// The Polish tax on a dividend, and so also the most that foreign withholding can be credited for.
constexpr double kPolishRate = 0.19;
constexpr double kUsTreatyRate = 0.15;
// Each withholding is booked in cents, so a year's many small ones stray from
// the rate; a rate counts as above a limit only when it is above it by more
// than half a percentage point and the amount by more than half a cent.
constexpr double kRateSlack = 0.005;
// In currency units, unlike kRateSlack, which is a fraction of the gross.
constexpr double kHalfCent = 0.005;

struct CountrySuffix {
  std::u16string_view suffix;
  std::u16string_view country;
};

// The position in this table is the second half of the row key in dividendsByCountry, so
// reordering entries reorders the result. withholdingNote compares the name "USA" literally.
constexpr CountrySuffix kCountries[] = {
    {u"us", u"USA"},       {u"uk", u"Wielka Brytania"}, {u"de", u"Niemcy"},
    {u"pl", u"Polska"},    {u"fr", u"Francja"},         {u"nl", u"Holandia"},
    {u"es", u"Hiszpania"}, {u"it", u"W\u0142ochy"},     {u"ch", u"Szwajcaria"},
    {u"dk", u"Dania"},     {u"se", u"Szwecja"},         {u"no", u"Norwegia"},
    {u"fi", u"Finlandia"}, {u"be", u"Belgia"},          {u"pt", u"Portugalia"},
    {u"ie", u"Irlandia"},  {u"at", u"Austria"},         {u"cz", u"Czechy"},
};
constexpr std::size_t kCountryCount = sizeof kCountries / sizeof kCountries[0];

// Only the text after the last dot counts: "BRK.B.US" gives "US", index 0. Without a dot or a
// known suffix the result is kCountryCount, which sorts after every real entry.
std::size_t countryIndexOf(std::u16string_view symbol) {
  const std::size_t dot = symbol.rfind(u'.');
  if (dot == std::u16string_view::npos) return kCountryCount;
  const std::u16string_view suffix = symbol.substr(dot + 1);
  for (std::size_t index = 0; index < kCountryCount; ++index) {
    if (equalsNoCase(suffix, kCountries[index].suffix)) return index;
  }
  return kCountryCount;
}

std::u16string_view countryName(std::size_t index) {
  return index < kCountryCount ? kCountries[index].country : kOtherCountry;
}

// Both limits must be passed. At 15 %, a withholding of 0.01 on 0.05 passes the first (0.00775)
// but not the second (0.0125), so cent rounding on a tiny dividend raises no note.
bool isAbove(double withheld, double gross, double rate) {
  return withheld > gross * (rate + kRateSlack) && withheld > gross * rate + kHalfCent;
}

}  // namespace

std::u16string withholdingRateText(double rate) {
  const double percent = rate * 100;
  // Beyond what whole hundredths hold (and NaN) the amounts' own form.
  if (!(std::fabs(percent) < 1e12)) return formatAmountField(percent);
  // Rounded without the sign, so that a tiny negative rate that rounds to zero is written "0" and
  // not "-0".
  const long long hundredths = std::llround(std::fabs(percent) * 100);
  std::u16string text = hundredths != 0 && percent < 0 ? u"-" : u"";
  for (const char c : std::to_string(hundredths / 100)) text.push_back(static_cast<char16_t>(c));
  const long long fraction = hundredths % 100;
  // Trailing zeros are dropped but a leading one stays: 3050 hundredths give "30,5", 3005 give
  // "30,05" and 3000 just "30".
  if (fraction != 0) {
    text.push_back(u',');
    text.push_back(static_cast<char16_t>(u'0' + fraction / 10));
    if (fraction % 10 != 0) text.push_back(static_cast<char16_t>(u'0' + fraction % 10));
  }
  return text;
}

namespace {

// Needs the row's final sums and its country. On a gross of 100, 15 withheld gives a credit of 15
// and a top-up of 4; 30 withheld gives a credit of 19 and no top-up.
void finishRow(CountryDividends& row) {
  const double polishTax = kPolishRate * row.gross;
  row.rateWithheld = row.gross > 0 ? row.withheld / row.gross : 0.0;
  // The inner max keeps the upper bound from falling below 0 on a negative gross, since std::clamp
  // is undefined with crossed bounds.
  row.creditable = std::clamp(row.withheld, 0.0, std::max(polishTax, 0.0));
  row.topUp = std::max(polishTax - row.withheld, 0.0);
  row.note = withholdingNote(row.country, row.gross, row.withheld);
}

}  // namespace

std::u16string_view countryOfSymbol(std::u16string_view symbol) {
  return countryName(countryIndexOf(symbol));
}

std::u16string withholdingNote(std::u16string_view country, double gross, double withheld) {
  // Written as a negation so that NaN leaves here too; the division below then has a positive
  // divisor.
  if (!(gross > 0)) return {};
  // Tested before the general limit, because 30 % withheld in the USA passes both and this note
  // must win.
  if (country == u"USA" && isAbove(withheld, gross, kUsTreatyRate)) {
    return u"USA: potr\u0105cono " + withholdingRateText(withheld / gross) +
           u" % \u2014 przy z\u0142o\u017conym formularzu W-8BEN stawka wynosi 15 %; "
           u"nadwy\u017ck\u0119 mo\u017cna odzyska\u0107 w USA";
  }
  if (isAbove(withheld, gross, kPolishRate)) {
    return u"nadwy\u017cka ponad 19 % nie jest odliczana w Polsce";
  }
  return {};
}

std::vector<CountryDividends> dividendsByCountry(const std::vector<CashOperation>& cashOps) {
  // The ordered key gives the promised row order by itself. Symbols with no known suffix share one
  // index and so one row per year.
  std::map<std::pair<std::int32_t, std::size_t>, CountryDividends> rows;
  for (const CashOperation& operation : cashOps) {
    const bool dividend = isDividendType(operation.type);
    // Skipped before rows is indexed, because operator[] would create an empty row for an
    // unrelated operation.
    if (!dividend && !containsNoCase(operation.type, u"withholding")) continue;
    const std::size_t index = countryIndexOf(operation.symbol);
    CountryDividends& row = rows[{operation.year, index}];
    row.year = operation.year;
    if (row.country.empty()) row.country = countryName(index);
    // Withholding is booked negative, so the withheld figure grows.
    if (dividend) {
      row.gross += operation.amount;
    } else {
      row.withheld -= operation.amount;
    }
  }
  std::vector<CountryDividends> result;
  result.reserve(rows.size());
  // Rows are finished only now, since a withholding may come before or after its dividend in the
  // list.
  for (auto& [key, row] : rows) {
    finishRow(row);
    result.push_back(std::move(row));
  }
  return result;
}
