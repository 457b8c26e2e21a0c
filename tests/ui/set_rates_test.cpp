// A set's NBP rates in the window: the currencies and days fetched, the answers taken, the status line's part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/report.h"
#include "ui/decisions/portfolio_view.h"
#include "ui/decisions/set_rates.h"
#include "ui/decisions/status_text.h"
#include "ui/tables/tax_in_pln_texts.h"

namespace {

Statement account(const std::u16string& number, const std::u16string& currency, CalendarDate closed,
                  CalendarDate deposited) {
  Statement s;
  s.accountNumber = number;
  s.currency = currency;
  s.fault = ReadFault::None;
  ClosedPosition p;
  p.year = closed.year;
  p.month = closed.month;
  p.day = closed.day;
  p.symbol = u"KO.US";
  p.grossPnl = 40;
  p.netPnl = 40;
  s.closedPositions = {p};
  CashOperation c;
  c.year = deposited.year;
  c.month = deposited.month;
  c.day = deposited.day;
  c.type = u"deposit";
  c.amount = 1000;
  s.cashOperations = {c};
  return s;
}

Portfolio mixedSet() {
  return joinExports({{u"pln.xlsx", account(u"1", u"PLN", {2021, 2, 1}, {2021, 1, 4})},
                      {u"eur-a.xlsx", account(u"2", u"EUR", {2022, 3, 15}, {2022, 1, 10})},
                      {u"usd.xlsx", account(u"3", u"USD", {2020, 7, 1}, {2020, 6, 1})},
                      {u"rub.xlsx", account(u"4", u"RUB", {2020, 7, 1}, {2020, 6, 1})},
                      {u"eur-b.xlsx", account(u"5", u"EUR", {2023, 5, 5}, {2021, 11, 2})}});
}

NbpRates answer(const std::u16string& code, std::vector<DayRate> days, NbpRatesState state) {
  NbpRates rates;
  rates.code = code;
  rates.table.days = std::move(days);
  if (!rates.table.days.empty()) rates.table.checkedThrough = rates.table.days.back().date;
  rates.state = state;
  return rates;
}

// Each table A currency once, over the days of all its accounts up to the day
// after the newest export (the latest record here); PLN and a currency
// outside table A are never asked for.
TEST(SetRates, EachForeignCurrencyIsFetchedOnceForTheDaysOfAllItsAccounts) {
  const std::vector<SetCurrencyRates> fetch = setRatesToFetch(mixedSet());
  ASSERT_EQ(fetch.size(), 2u);
  EXPECT_EQ(fetch[0].code, u"EUR");
  EXPECT_EQ(isoDateText16(fetch[0].dates.from), u"2021-11-02");
  EXPECT_EQ(isoDateText16(fetch[0].dates.to), u"2023-05-06");
  EXPECT_EQ(fetch[1].code, u"USD");
  EXPECT_EQ(isoDateText16(fetch[1].dates.from), u"2020-06-01");
  for (const SetCurrencyRates& currency : fetch) EXPECT_EQ(currency.rates.phase, RatesPhase::Fetching);
  EXPECT_TRUE(setRatesFetching(fetch));
}

TEST(SetRates, ASetShownInOneCurrencyOrInPlnOnlyFetchesNothing) {
  const Portfolio euro = joinExports({{u"a.xlsx", account(u"2", u"EUR", {2022, 3, 15}, {2022, 1, 10})},
                                      {u"b.xlsx", account(u"5", u"EUR", {2023, 5, 5}, {2021, 11, 2})}});
  const Portfolio zloty = joinExports({{u"a.xlsx", account(u"1", u"PLN", {2021, 2, 1}, {2021, 1, 4})},
                                       {u"b.xlsx", account(u"6", u"PLN", {2022, 2, 1}, {2022, 1, 4})}});
  for (const Portfolio* set : {&euro, &zloty}) {
    EXPECT_TRUE(setRatesToFetch(*set).empty());
    EXPECT_EQ(setRatesStatusText(setRatesToFetch(*set)), u"");
  }
}

// While the worker runs the line says so once; then each currency its own
// state, and only the currencies holding a rate convert.
TEST(SetRates, TheAnswersGiveEachCurrencysStateAndTheRatesToConvertWith) {
  std::vector<SetCurrencyRates> set = setRatesToFetch(mixedSet());
  EXPECT_EQ(setRatesStatusText(set), u"Kursy NBP: pobieranie\u2026");
  std::vector<NbpRates> answers;
  answers.push_back(answer(u"EUR", {{{2021, 10, 22}, 4.6}, {{2023, 5, 5}, 4.5}}, NbpRatesState::Online));
  answers.push_back(answer(u"USD", {}, NbpRatesState::Offline));
  answers.push_back(answer(u"CHF", {{{2021, 10, 22}, 4.1}}, NbpRatesState::Online));
  takeSetRates(set, std::move(answers));
  EXPECT_FALSE(setRatesFetching(set));
  EXPECT_EQ(setRatesStatusText(set),
            u"Kursy NBP EUR: 2021-10-22 \u2013 2023-05-05 (online)   |   Kursy NBP USD: brak (offline)");
  const std::vector<CurrencyRates> rates = setRatesForConversion(set);
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_EQ(rates[0].code, u"EUR");
  EXPECT_EQ(rates[0].table.days.size(), 2u);
  // A later answer for a currency already received changes nothing.
  std::vector<NbpRates> late;
  late.push_back(answer(u"USD", {{{2020, 5, 29}, 3.9}}, NbpRatesState::Online));
  takeSetRates(set, std::move(late));
  EXPECT_EQ(setRatesForConversion(set).size(), 1u);
}

// With the rates the account in euro counts in PLN and is no longer named as left out.
TEST(SetRates, TheSetRecomputedWithItsRatesCountsTheConvertedAccount) {
  const Portfolio portfolio =
      joinExports({{u"pln.xlsx", account(u"1", u"PLN", {2022, 2, 1}, {2022, 1, 4})},
                   {u"eur.xlsx", account(u"2", u"EUR", {2022, 3, 15}, {2022, 1, 10})}});
  std::vector<SetCurrencyRates> set = setRatesToFetch(portfolio);
  ASSERT_EQ(set.size(), 1u);
  const PortfolioView before = portfolioView(portfolio, setRatesForConversion(set));
  EXPECT_NE(before.note.find(u"2 (EUR)"), std::u16string::npos);
  EXPECT_FALSE(before.converted);
  std::vector<DayRate> days;
  for (CalendarDate day = addDays(set[0].dates.from, -kMaxRateAgeDays); isBefore(day, set[0].dates.to);
       day = addDays(day, 1)) {
    days.push_back({day, 4.0});
  }
  std::vector<NbpRates> answers;
  answers.push_back(answer(u"EUR", days, NbpRatesState::Online));
  takeSetRates(set, std::move(answers));
  const PortfolioView after = portfolioView(portfolio, setRatesForConversion(set));
  EXPECT_EQ(after.note, u"");
  EXPECT_TRUE(after.converted);
  EXPECT_EQ(after.accountNames, (std::vector<std::u16string>{u"1", u"2"}));
  double deposits = 0;
  for (const CashOperation& operation : after.statement.cashOperations) deposits += operation.amount;
  EXPECT_DOUBLE_EQ(deposits, 1000 + 1000 * 4.0);
}

// A set shown in PLN says its rates' state last, as an account in another currency does.
TEST(SetRates, TheStatusLineOfASetInPlnEndsWithItsRates) {
  const Portfolio portfolio =
      joinExports({{u"pln.xlsx", account(u"1", u"PLN", {2022, 2, 1}, {2022, 1, 4})},
                   {u"eur.xlsx", account(u"2", u"EUR", {2022, 3, 15}, {2022, 1, 10})}});
  const PortfolioView view = portfolioView(portfolio);
  Report report;
  computeReport(view.statement, 0, u"", 0, report);
  const std::u16string rates = setRatesStatusText(setRatesToFetch(portfolio));
  EXPECT_TRUE(statusText(report, view.statement, view.note, rates).ends_with(u"   |   Kursy NBP: pobieranie\u2026"));
  EXPECT_FALSE(statusText(report, view.statement, view.note, u"").ends_with(u"   |   "));
}

}  // namespace
