// Dividends by country: the suffix table, figures worked out by hand, and the yearly top-up as
// their sum.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/dividends_by_country.h"
#include "analysis/tax.h"
#include "text/unicode.h"

namespace {

// Checks the dividend figures kept per year and country, from the country a symbol's suffix gives
// up to the yearly tax built from them. The operations of handWorkedMix() go first through
// dividendsByCountry alone, then through computeTax and computeTaxOfYear together with yearNet()
// rows, so the same hand-worked numbers are followed at both levels. A generated mix then compares
// the sums of the country rows with the yearly rows, and the last tests take the withholding note
// and the rate's text on their own. The tests share builders and constants but no changing state,
// so they can run in any order.
CashOperation cash(int year, std::u16string type, std::u16string symbol, double amount) {
  CashOperation c;
  c.year = year;
  // The day is the same for every operation: the rows checked here are grouped by year, so nothing
  // depends on the month or the day.
  c.month = 5;
  c.day = 15;
  c.type = std::move(type);
  c.symbol = std::move(symbol);
  c.amount = amount;
  return c;
}

// A year's closed trades cut down to their net result. A net of 0 brings the year into the tax
// estimate without any trade tax, which leaves the dividend tax as the whole total.
YearSummary yearNet(int year, double net) {
  YearSummary y;
  y.year = year;
  y.trades = 1;
  y.net = net;
  return y;
}

// The rate in the text comes from the figures: 60 withheld on 200 is 30 %. The tests compare the
// whole text, so a change of wording must be made here too.
const std::u16string kUsNote =
    u"USA: potr\u0105cono 30 % \u2014 przy z\u0142o\u017conym formularzu W-8BEN stawka wynosi "
    u"15 %; nadwy\u017ck\u0119 mo\u017cna odzyska\u0107 w USA";
// Expected for the German row, where 263.75 on 1000 is 26.375 %.
const std::u16string kAbove19Note = u"nadwy\u017cka ponad 19 % nie jest odliczana w Polsce";

// 2023: a US dividend withheld at 15 % and a German one at 26.375 %; 2024: a
// US one withheld at 30 % and a Polish one at 19 %.
std::vector<CashOperation> handWorkedMix() {
  // Dividends are positive and withheld tax is negative, as booked; the country rows give the
  // withheld tax as a positive amount.
  return {
      cash(2023, u"DIVIDENT", u"AAPL.US", 1000), cash(2023, u"Withholding Tax", u"AAPL.US", -150),
      cash(2023, u"DIVIDENT", u"SAP.DE", 1000),  cash(2023, u"Withholding Tax", u"SAP.DE", -263.75),
      cash(2024, u"DIVIDENT", u"KO.US", 200),    cash(2024, u"Withholding Tax", u"KO.US", -60),
      cash(2024, u"DIVIDENT", u"PKN.PL", 300),   cash(2024, u"Withholding Tax", u"PKN.PL", -57),
  };
}

// The creditable tax is the withheld tax up to 19 % of the gross, and the top-up is what is then
// left to 19 %. For 150 withheld on 1000 that is 190 - 150 = 40; 263.75 withheld is cut to 190 and
// leaves 0. The rate is a fraction, not a percentage.
struct ExpectedCountry {
  int year;
  std::u16string country;
  double gross, withheld, rate, creditable, topUp;
  std::u16string note;
};

}  // namespace

// The suffix must match as a whole and in either letter case: "X.USA" is not "US", and "BRK.B.US"
// is read from its last dot. A bare "DE" has no dot and so no suffix, even though it spells a
// known one.
TEST(CountryOfSymbol, ReadsTheSuffixAfterTheLastDot) {
  const struct {
    std::u16string symbol;
    std::u16string country;
  } cases[] = {
      {u"AAPL.US", u"USA"},        {u"VOD.UK", u"Wielka Brytania"},
      {u"SAP.DE", u"Niemcy"},      {u"PKN.PL", u"Polska"},
      {u"OR.FR", u"Francja"},      {u"ASML.NL", u"Holandia"},
      {u"SAN.ES", u"Hiszpania"},   {u"ENI.IT", u"W\u0142ochy"},
      {u"NESN.CH", u"Szwajcaria"}, {u"NOVO.DK", u"Dania"},
      {u"VOLV.SE", u"Szwecja"},    {u"EQNR.NO", u"Norwegia"},
      {u"NOKIA.FI", u"Finlandia"}, {u"ABI.BE", u"Belgia"},
      {u"EDP.PT", u"Portugalia"},  {u"CRH.IE", u"Irlandia"},
      {u"OMV.AT", u"Austria"},     {u"CEZ.CZ", u"Czechy"},
      {u"sap.de", u"Niemcy"},      {u"BRK.B.US", u"USA"},
      {u"US.JP", u"inny"},         {u"AAPL", u"inny"},
      {u"AAPL.", u"inny"},         {u"", u"inny"},
      {u"X.USA", u"inny"},         {u"DE", u"inny"},
  };
  for (const auto& c : cases) {
    // The symbol goes into the message as UTF-8, because a narrow stream cannot print char16_t
    // text.
    EXPECT_EQ(std::u16string(countryOfSymbol(c.symbol)), c.country) << wideToUtf8(c.symbol);
  }
}

TEST(DividendsByCountry, FiguresWorkedOutByHand) {
  // In 2024, 19 % of 200 is 38, so 38 of the 60 withheld on the US dividend is creditable. The
  // Polish 57 is exactly 19 % of 300 and gets no note, just as the US 15 % of 2023 gets none.
  const ExpectedCountry expected[] = {
      {2023, u"USA", 1000, 150, 0.15, 150, 40, u""},
      {2023, u"Niemcy", 1000, 263.75, 0.26375, 190, 0, kAbove19Note},
      {2024, u"USA", 200, 60, 0.30, 38, 0, kUsNote},
      {2024, u"Polska", 300, 57, 0.19, 57, 0, u""},
  };
  const std::vector<CountryDividends> rows = dividendsByCountry(handWorkedMix());
  // Stops the test on a different count, since the loop below indexes both lists with the same i.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].year, expected[i].year);
    EXPECT_EQ(rows[i].country, expected[i].country);
    EXPECT_NEAR(rows[i].gross, expected[i].gross, 1e-9);
    EXPECT_NEAR(rows[i].withheld, expected[i].withheld, 1e-9);
    EXPECT_NEAR(rows[i].rateWithheld, expected[i].rate, 1e-12);
    EXPECT_NEAR(rows[i].creditable, expected[i].creditable, 1e-9);
    EXPECT_NEAR(rows[i].topUp, expected[i].topUp, 1e-9);
    EXPECT_EQ(rows[i].note, expected[i].note);
  }
}

// A country that withholds more than 19 % lowers no other country's top-up:
// 19 % of 2000 less all withheld would be below 0, yet 40 is owed on the US dividend.
TEST(DividendsByCountry, TheYearlyTopUpIsTheSumOfTheCountries) {
  const TaxSummary tax = computeTax({yearNet(2023, 0), yearNet(2024, 0)}, handWorkedMix());
  ASSERT_EQ(tax.years.size(), 2u);
  EXPECT_NEAR(tax.years[0].dividendTax, 40, 1e-9);
  EXPECT_NEAR(tax.years[0].dividends, 2000, 1e-9);
  // 150 + 263.75: the yearly row shows the full withheld tax, including the 73.75 that cannot be
  // credited.
  EXPECT_NEAR(tax.years[0].withheld, 413.75, 1e-9);
  // In 2024, 38 + 57 = 95 is creditable, which is 19 % of the 500 received, so nothing is left to
  // pay.
  EXPECT_NEAR(tax.years[1].dividendTax, 0, 1e-9);
  EXPECT_NEAR(tax.dividendTax, 40, 1e-9);
  EXPECT_NEAR(tax.totalTax, 40, 1e-9);
  EXPECT_EQ(tax.dividendCountries.size(), 4u);
}

// Many countries, years and signs: each year's country rows add up to its row.
TEST(DividendsByCountry, CountryRowsAddUpToEachYear) {
  // "E" has no suffix at all and "G.uk" has one in lower case, so the sums must also hold for rows
  // that do not come from a plain upper-case suffix.
  const std::u16string symbols[] = {u"A.US", u"B.DE", u"C.PL", u"D.CH", u"E", u"F.xx", u"G.uk"};
  std::vector<CashOperation> operations;
  // A fixed seed gives the same 400 operations on every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  // The unsigned product wraps around by definition. The lowest 8 bits are dropped because they
  // repeat after short cycles in a generator of this kind; the result is 0 to 999.
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000; };
  for (int i = 0; i < 400; ++i) {
    const int year = 2019 + static_cast<int>(next() % 5);
    const std::u16string& symbol = symbols[next() % std::size(symbols)];
    const double amount = static_cast<double>(next()) / 10;
    if (next() % 3 == 0) {
      operations.push_back(cash(year, u"Withholding Tax", symbol, -amount));
    } else {
      // Both spellings have to count as dividends. No argument list here calls next() more than
      // once, so the unspecified order of evaluating arguments cannot change the sequence.
      operations.push_back(cash(year, next() % 2 ? u"DIVIDENT" : u"dividend", symbol, amount));
    }
  }
  // Trades exist for 2019 and 2021 alone; the other three of the five expected years must come
  // from their dividends.
  const TaxSummary tax = computeTax({yearNet(2019, 10), yearNet(2021, -5)}, operations);
  ASSERT_EQ(tax.years.size(), 5u);
  double total = 0;
  for (const TaxYear& year : tax.years) {
    double gross = 0, withheld = 0, topUp = 0;
    for (const CountryDividends& row : tax.dividendCountries) {
      if (row.year != year.year) continue;
      gross += row.gross;
      withheld += row.withheld;
      topUp += row.topUp;
    }
    // The sums may be added up in another order than in the yearly row, so a small difference in
    // the last digits is accepted.
    EXPECT_NEAR(gross, year.dividends, 1e-6) << year.year;
    EXPECT_NEAR(withheld, year.withheld, 1e-6) << year.year;
    EXPECT_DOUBLE_EQ(topUp, year.dividendTax) << year.year;
    total += year.dividendTax;
  }
  EXPECT_DOUBLE_EQ(total, tax.dividendTax);
}

// The whole history goes in, and the country rows of 2023 must not come out with those of 2024.
TEST(DividendsByCountry, OneYearKeepsItsOwnCountries) {
  const TaxSummary tax =
      computeTaxOfYear({yearNet(2023, 0), yearNet(2024, 0)}, handWorkedMix(), 2024);
  ASSERT_EQ(tax.dividendCountries.size(), 2u);
  EXPECT_EQ(tax.dividendCountries[0].country, u"USA");
  EXPECT_EQ(tax.dividendCountries[1].country, u"Polska");
  EXPECT_EQ(tax.dividendCountries[0].year, 2024);
}

// A rate has to pass its limit, 15 % for the USA and 19 % elsewhere, by more than a rounding
// before it is noted: 19 of 100 is not, 19.6 is. On a gross of 0.1, 15 % is 0.015 and rounds to
// 0.02, so even that 20 % gets no note. A zero or negative gross has no meaningful rate and no
// note.
TEST(WithholdingNote, RatesAtTheLimitsNeedNoNote) {
  const struct {
    std::u16string country;
    double gross, withheld;
    bool noted;
  } cases[] = {
      // Cent roundings of many small withholdings stray by less than half a point.
      {u"USA", 100, 15, false},     {u"USA", 2089.23, 313.39, false},
      {u"USA", 100, 15.6, true},    {u"USA", 0.1, 0.02, false},
      {u"Niemcy", 100, 19, false},  {u"Polska", 696.4, 132.33, false},
      {u"Niemcy", 100, 19.6, true}, {u"Niemcy", 0, 5, false},
      {u"Niemcy", -10, 5, false},   {u"inny", 100, 0, false},
      {u"USA", 100, 18, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!withholdingNote(c.country, c.gross, c.withheld).empty(), c.noted)
        << wideToUtf8(c.country) << " " << c.withheld;
  }
  // 105.5 of 400 is 26.375 %, written with two decimals and a decimal comma.
  EXPECT_EQ(withholdingNote(u"USA", 400, 105.5),
            u"USA: potr\u0105cono 26,38 % \u2014 przy z\u0142o\u017conym formularzu W-8BEN "
            u"stawka wynosi 15 %; nadwy\u017ck\u0119 mo\u017cna odzyska\u0107 w USA");
}

TEST(WithholdingRateText, PercentWithAtMostTwoDecimals) {
  const struct {
    double rate;
    std::u16string text;
  } cases[] = {
      {0.30, u"30"},    {0.26375, u"26,38"}, {0.15, u"15"},    {0.1502, u"15,02"},
      {0.14999, u"15"}, {0.19002, u"19"},    {0.151, u"15,1"}, {0.000004, u"0"},
      {-0.05, u"-5"},   {0.0, u"0"},         {1.5, u"150"},    {-0.00001, u"0"},
  };
  for (const auto& c : cases) EXPECT_EQ(withholdingRateText(c.rate), c.text) << c.rate;
  // No particular text is required for a huge rate or a NaN, just that one comes back.
  EXPECT_FALSE(withholdingRateText(1e300).empty());
  EXPECT_FALSE(withholdingRateText(std::nan("")).empty());
}
