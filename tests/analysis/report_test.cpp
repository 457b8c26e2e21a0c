// computeReport and the portfolio estimate: cash types, filters, yearly and per-symbol sums, returns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/cash_types.h"
#include "analysis/report.h"
#include "analysis/xirr.h"
#include "text/unicode.h"

namespace {

// Checks computeReport, the portfolio estimate behind it and the tests on cash type texts.
// position(), cash() and statementOf() build a statement, reportOf() runs computeReport on it, and
// the figures are compared with sums worked out by hand. The cases go from sorting cash operations
// into kinds, through filters by symbol and year, to taxes, open results, returns and the order of
// the symbol rows. Expected returns are taken from periodXirr and yearXirr with the inputs the
// report should have chosen, so those tests check the choice of flows, dates and values. Every
// report starts fresh except in the test that reuses one on purpose.
ClosedPosition position(int year, int month, int day, std::u16string symbol, double gross,
                        double commission = 0, double swap = 0) {
  ClosedPosition p;
  p.year = year;
  p.month = month;
  p.day = day;
  p.symbol = std::move(symbol);
  p.type = u"BUY";
  p.grossPnl = gross;
  p.commission = commission;
  p.swap = swap;
  // Commission and swap carry their own signs, costs being negative, so the net result is a plain
  // sum: 100 - 5 + 1 = 96.
  p.netPnl = (gross + commission) + swap;
  return p;
}

// The amount is signed as booked: a withdrawal or a withheld tax is negative. Without a symbol the
// operation belongs to the account as a whole.
CashOperation cash(int year, int month, int day, std::u16string type, double amount,
                   std::u16string symbol = u"") {
  CashOperation c;
  c.year = year;
  c.month = month;
  c.day = day;
  c.type = std::move(type);
  c.symbol = std::move(symbol);
  c.amount = amount;
  return c;
}

Statement statementOf(std::vector<ClosedPosition> positions, std::vector<CashOperation> operations) {
  Statement s;
  s.closedPositions = std::move(positions);
  s.cashOperations = std::move(operations);
  // A statement without any record is marked as having no data; a single position or operation is
  // enough to clear the fault.
  s.fault = s.closedPositions.empty() && s.cashOperations.empty() ? ReadFault::NoStatementData : ReadFault::None;
  return s;
}

// The defaults mean no portfolio value, no symbol filter and all years, so a test names just what
// it is about.
Report reportOf(const Statement& statement, double portfolioValue = 0,
                std::u16string_view filter = u"", int year = 0) {
  Report report;
  computeReport(statement, portfolioValue, filter, year, report);
  return report;
}

// The match is exact, letter case included. The pointer leads into the report, which must outlive
// it; null when the symbol has no row.
const SymbolSummary* findSymbol(const Report& report, std::u16string_view symbol) {
  for (const SymbolSummary& s : report.symbols) {
    if (s.symbol == symbol) return &s;
  }
  return nullptr;
}

}  // namespace

// An empty pattern is found in every text, an empty text included. Letters outside ASCII must be
// equal as they stand, so a Polish word in capitals does not match its lower-case form.
TEST(ContainsNoCase, FoldsAsciiLettersOnly) {
  struct Case {
    std::u16string text, pattern;
    bool expected;
  };
  const Case cases[] = {
      {u"DEPOSIT", u"deposit", true},
      {u"deposit", u"DEPOSIT", true},
      {u"Bank Deposit 2023", u"deposit", true},
      {u"dep", u"deposit", false},
      {u"abc", u"", true},
      {u"", u"", true},
      {u"", u"a", false},
      {u"ABC.US", u"c.u", true},
      {u"ABC.US", u"c,u", false},
      {u"\u017B\u00D3\u0141W", u"\u017C\u00F3\u0142w", false},  // ŻÓŁW vs żółw: exact
      {u"\u017C\u00F3\u0142w", u"\u017C\u00F3\u0142w", true},
      {u"aaab", u"aab", true},  // a partial match must not skip the real one
      {u"xyz", u"xyzz", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(containsNoCase(c.text, c.pattern), c.expected)
        << wideToUtf8(c.text) << " / " << wideToUtf8(c.pattern);
  }
}

// The word may stand anywhere in the type, and a text with both words is a deposit. "depo" shows
// that the whole word is needed.
TEST(CashTypes, DepositAndWithdrawalInAnyLetterCase) {
  struct Case {
    std::u16string type;
    FundsTransfer expected;
  };
  const Case cases[] = {
      {u"deposit", FundsTransfer::Deposit},
      {u"Deposit", FundsTransfer::Deposit},
      {u"Bank DEPOSIT fee", FundsTransfer::Deposit},
      {u"withdrawal after deposit", FundsTransfer::Deposit},  // a deposit first
      {u"WITHDRAWAL", FundsTransfer::Withdrawal},
      {u"Withdrawal of funds", FundsTransfer::Withdrawal},
      {u"Dividend", FundsTransfer::None},
      {u"depo", FundsTransfer::None},
      {u"", FundsTransfer::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fundsTransferOf(c.type), c.expected) << wideToUtf8(c.type);
    // Both functions must agree on every type, or an operation could count as a transfer in one
    // place and not in another.
    EXPECT_EQ(isDepositOrWithdrawalType(c.type), c.expected != FundsTransfer::None)
        << wideToUtf8(c.type);
  }
}

// Both spellings, "DIVIDENT" and "Dividend", are accepted. For the interest tax both words are
// required: "Free-funds Interest" and "Tax" are each refused.
TEST(CashTypes, DividendAndInterestTaxTests) {
  EXPECT_TRUE(isDividendType(u"DIVIDENT"));
  EXPECT_TRUE(isDividendType(u"Dividend"));
  EXPECT_FALSE(isDividendType(u"Withholding Tax"));
  EXPECT_TRUE(isInterestTaxType(u"Free-funds Interest Tax"));
  EXPECT_FALSE(isInterestTaxType(u"Free-funds Interest"));
  EXPECT_FALSE(isInterestTaxType(u"Tax"));
}

TEST(ComputeReport, ClassifiesCashOperationsByFirstMatchingType) {
  struct Case {
    std::u16string type;
    double amount;
    double deposits, withdrawals, dividends, interest;
  };
  // A withdrawal is reported with its sign turned: -40 booked gives 40 withdrawn, and a positive
  // 40 gives -40. Types that match no kind, such as "Stock purchase", enter none of the sums
  // whatever their amount.
  const Case cases[] = {
      {u"deposit", 100, 100, 0, 0, 0},
      {u"DEPOSIT", 100, 100, 0, 0, 0},
      {u"deposit after withdrawal", 100, 100, 0, 0, 0},
      {u"withdrawal", -40, 0, 40, 0, 0},
      {u"Withdrawal", 40, 0, -40, 0, 0},
      {u"DIVIDENT", 8, 0, 0, 8, 0},
      {u"Dividend", 8, 0, 0, 8, 0},
      {u"Withholding Tax", -2, 0, 0, -2, 0},
      {u"Interest withholding tax", -2, 0, 0, -2, 0},  // withholding is tried first
      {u"Free-funds Interest Tax", -1, 0, 0, 0, -1},
      {u"Free-funds Interest", 5, 0, 0, 0, 5},
      {u"Stock purchase", 500, 0, 0, 0, 0},
      {u"tax", 3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // One operation per report, so an amount that lands in a second sum as well shows up there.
    const Report r = reportOf(statementOf({}, {cash(2023, 5, 1, c.type, c.amount)}));
    const std::string label = wideToUtf8(c.type);
    EXPECT_EQ(r.totalDeposits, c.deposits) << label;
    EXPECT_EQ(r.totalWithdrawals, c.withdrawals) << label;
    EXPECT_EQ(r.netDeposited, c.deposits - c.withdrawals) << label;
    EXPECT_EQ(r.dividendsNet, c.dividends) << label;
    EXPECT_EQ(r.interestNet, c.interest) << label;
  }
}

TEST(ComputeReport, YearlySumsAscendingWithCounts) {
  // 2021 is given before 2019, so the ascending years must come from the report. For 2019: 100 -
  // 30 = 70 gross, -3 commission and 0.25 swap give 67.25 net. For 2021: 50 - 1 - 0.5 = 48.5.
  const Statement s = statementOf(
      {position(2021, 6, 1, u"A", 50, -1, -0.5), position(2019, 3, 1, u"B", 100, -2, 0.25),
       position(2019, 8, 1, u"A", -30, -1, 0)},
      {});
  const Report r = reportOf(s);
  ASSERT_EQ(r.years.size(), 2u);
  EXPECT_EQ(r.years[0].year, 2019);
  EXPECT_EQ(r.years[0].trades, 2);
  EXPECT_DOUBLE_EQ(r.years[0].gross, 70);
  EXPECT_DOUBLE_EQ(r.years[0].commission, -3);
  EXPECT_DOUBLE_EQ(r.years[0].swap, 0.25);
  EXPECT_DOUBLE_EQ(r.years[0].net, 67.25);
  EXPECT_EQ(r.years[1].year, 2021);
  EXPECT_EQ(r.years[1].trades, 1);
  EXPECT_DOUBLE_EQ(r.years[1].net, 48.5);
  EXPECT_DOUBLE_EQ(r.closedPnl, 115.75);
  EXPECT_EQ(r.trades.size(), 3u);
  EXPECT_TRUE(r.valid);
  EXPECT_FALSE(r.filtered);
}

TEST(ComputeReport, SymbolFilterMatchesPositionsAndCashBySymbolOrType) {
  const Statement s = statementOf(
      {position(2022, 1, 10, u"ABC.US", 10), position(2022, 1, 11, u"XYZ.PL", 20),
       position(2022, 1, 12, u"abcd.DE", 30)},
      {cash(2022, 1, 1, u"deposit", 1000), cash(2022, 2, 1, u"DIVIDENT", 5, u"ABC.US"),
       cash(2022, 2, 2, u"DIVIDENT", 7, u"XYZ.PL"), cash(2022, 3, 1, u"withdrawal", -100)});
  const Report r = reportOf(s, 5000, u"abc");
  ASSERT_EQ(r.trades.size(), 2u);
  EXPECT_EQ(r.trades[0].symbol, u"ABC.US");
  EXPECT_EQ(r.trades[1].symbol, u"abcd.DE");
  // The deposit and the withdrawal drop out, as neither their symbol nor their type contains
  // "abc".
  ASSERT_EQ(r.cashOps.size(), 1u);
  EXPECT_EQ(r.cashOps[0].amount, 5);
  EXPECT_TRUE(r.filtered);
  // The 5000 is the value of the whole account, so it cannot be set against the flows of a few
  // symbols; no open result is given under a filter.
  EXPECT_EQ(r.openPnl, 0);
  // 10 + 30 from the two trades and 5 from the dividend.
  EXPECT_DOUBLE_EQ(r.totalProfit, 45);  // realised parts only

  // A filter found in a type text lets such operations through.
  const Report byType = reportOf(s, 0, u"pos");
  ASSERT_EQ(byType.cashOps.size(), 1u);
  EXPECT_EQ(byType.cashOps[0].type, u"deposit");
  EXPECT_EQ(byType.totalDeposits, 1000);
  EXPECT_TRUE(byType.trades.empty());
}

// The deposit of 2021 must vanish along with its trade: 500 deposited and 20 + 40 = 60 closed
// remain for 2022.
TEST(ComputeReport, YearFilterKeepsOnlyThatYear) {
  const Statement s = statementOf(
      {position(2021, 5, 1, u"A", 10), position(2022, 5, 1, u"A", 20), position(2022, 7, 1, u"B", 40)},
      {cash(2021, 1, 1, u"deposit", 1000), cash(2022, 1, 1, u"deposit", 500)});
  const Report r = reportOf(s, 0, u"", 2022);
  EXPECT_TRUE(r.filtered);
  ASSERT_EQ(r.years.size(), 1u);
  EXPECT_EQ(r.years[0].year, 2022);
  EXPECT_EQ(r.years[0].trades, 2);
  EXPECT_EQ(r.totalDeposits, 500);
  EXPECT_EQ(r.closedPnl, 60);
  EXPECT_EQ(r.openPnl, 0);
  EXPECT_EQ(r.totalProfit, 60);

  // Zero and negative years both stand for all years and do not mark the report as filtered.
  for (const int allYears : {0, -3}) {
    const Report all = reportOf(s, 0, u"", allYears);
    EXPECT_FALSE(all.filtered);
    EXPECT_EQ(all.years.size(), 2u);
    EXPECT_EQ(all.totalDeposits, 1500);
  }
}

// Tax is owed per account and year: a chosen year deducts the losses of the
// years before it, exactly as the all-years estimate does.
TEST(ComputeReport, AChosenYearsTaxIsItsRowOfTheWholeHistory) {
  // At most half of a loss is deducted in one year. The 1000 lost in 2020 gives 500 against the
  // 800 of 2021 and 300 against the 300 of 2022, which leaves 200 open.
  const Statement s = statementOf(
      {position(2020, 3, 1, u"A", -1000), position(2021, 3, 1, u"A", 800),
       position(2022, 3, 1, u"B", 300), position(2023, 3, 1, u"A", -200)},
      {cash(2020, 1, 1, u"deposit", 5000), cash(2022, 6, 1, u"DIVIDENT", 100, u"B"),
       cash(2022, 6, 1, u"Withholding Tax", -15, u"B")});
  const Report all = reportOf(s);
  ASSERT_EQ(all.tax.years.size(), 4u);
  // Each year of the full history is asked for on its own and must repeat its row exactly. A
  // report that dropped the earlier years before computing the tax would lose the deducted losses.
  for (std::size_t i = 0; i < all.tax.years.size(); ++i) {
    const TaxYear& expected = all.tax.years[i];
    const Report one = reportOf(s, 0, u"", expected.year);
    ASSERT_EQ(one.tax.years.size(), 1u) << expected.year;
    const TaxYear& row = one.tax.years[0];
    EXPECT_EQ(row.year, expected.year);
    EXPECT_EQ(row.profit, expected.profit);
    EXPECT_EQ(row.lossDeducted, expected.lossDeducted) << expected.year;
    EXPECT_EQ(row.taxBase, expected.taxBase) << expected.year;
    EXPECT_EQ(row.tradeTax, expected.tradeTax);
    EXPECT_EQ(row.dividendTax, expected.dividendTax);
    EXPECT_EQ(row.totalTax, expected.totalTax);
    // With a single year in the report, its totals are that year's row.
    EXPECT_EQ(one.tax.tradeTax, expected.tradeTax);
    EXPECT_EQ(one.tax.dividendTax, expected.dividendTax);
    EXPECT_EQ(one.tax.totalTax, expected.totalTax);
  }
  // 2021 deducts half of the 2020 loss; 2022 the other half, so its 300 are
  // fully covered and only the dividend top-up of 4 is owed.
  const Report y2021 = reportOf(s, 0, u"", 2021);
  EXPECT_DOUBLE_EQ(y2021.tax.years[0].lossDeducted, 500);
  EXPECT_DOUBLE_EQ(y2021.tax.totalTax, 300 * 0.19);
  ASSERT_EQ(y2021.tax.openLosses.size(), 1u);  // open after 2021: half of 2020's
  EXPECT_EQ(y2021.tax.openLosses[0].year, 2020);
  EXPECT_DOUBLE_EQ(y2021.tax.openLosses[0].remaining, 500);
  const Report y2022 = reportOf(s, 0, u"", 2022);
  EXPECT_DOUBLE_EQ(y2022.tax.years[0].lossDeducted, 300);
  EXPECT_DOUBLE_EQ(y2022.tax.tradeTax, 0);
  // 19 % of the dividend of 100 is 19, less the 15 already withheld.
  EXPECT_DOUBLE_EQ(y2022.tax.totalTax, 100 * 0.19 - 15);
  ASSERT_EQ(y2022.tax.openLosses.size(), 1u);
  EXPECT_DOUBLE_EQ(y2022.tax.openLosses[0].remaining, 200);
  // The loss of 2023 is not open yet after 2022; after 2023 both are.
  ASSERT_EQ(reportOf(s, 0, u"", 2023).tax.openLosses.size(), 2u);
  // The older loss comes first in the list; the 200 left from 2020 stays open beside the new loss
  // of 2023.
  EXPECT_EQ(reportOf(s, 0, u"", 2023).tax.openLosses[1].year, 2023);
}

// With a symbol filter the estimate stays that of the filtered trades alone,
// and the report says that it is filtered by symbol.
TEST(ComputeReport, ASymbolFilterKeepsTheEstimateOfItsTradesAlone) {
  // The loss belongs to A and the profit to B. Filtered to B there is nothing to deduct and 800 is
  // taxed; unfiltered, half of A's loss brings the base down to 300.
  const Statement s = statementOf({position(2020, 3, 1, u"A", -1000), position(2021, 3, 1, u"B", 800)},
                                  {cash(2020, 1, 1, u"deposit", 5000)});
  const Report filtered = reportOf(s, 0, u"B", 2021);
  EXPECT_TRUE(filtered.symbolFiltered);
  ASSERT_EQ(filtered.tax.years.size(), 1u);
  EXPECT_EQ(filtered.tax.years[0].lossDeducted, 0);
  EXPECT_DOUBLE_EQ(filtered.tax.totalTax, 800 * 0.19);
  EXPECT_FALSE(reportOf(s, 0, u"", 2021).symbolFiltered);
  EXPECT_DOUBLE_EQ(reportOf(s, 0, u"", 2021).tax.totalTax, 300 * 0.19);
}

// A year without records is not an error: the report is valid, keeps the portfolio value it was
// given and has zeros and empty lists elsewhere, including zero trade dates.
TEST(ComputeReport, YearWithoutRecordsGivesZeroFigures) {
  const Statement s = statementOf({position(2021, 5, 1, u"A", 10)},
                                  {cash(2021, 1, 1, u"deposit", 1000)});
  const Report r = reportOf(s, 2000, u"", 2019);
  EXPECT_TRUE(r.valid);
  EXPECT_EQ(r.portfolioValue, 2000);
  EXPECT_TRUE(r.years.empty());
  EXPECT_TRUE(r.symbols.empty());
  EXPECT_TRUE(r.tax.years.empty());
  EXPECT_EQ(r.totalDeposits, 0);
  EXPECT_EQ(r.closedPnl, 0);
  EXPECT_EQ(r.openPnl, 0);
  EXPECT_EQ(r.totalProfit, 0);
  EXPECT_EQ(r.xirr, 0);
  EXPECT_EQ(r.firstTradeYear, 0);
  EXPECT_EQ(r.lastTradeYear, 0);
}

TEST(ComputeReport, StatementNotImportedStillGivesTheOpenEstimate) {
  Statement empty;  // ok is false
  // With no deposits and no results to subtract, the whole value counts as open result.
  const Report r = reportOf(empty, 1500);
  EXPECT_TRUE(r.valid);
  EXPECT_EQ(r.openPnl, 1500);
  EXPECT_EQ(r.totalProfit, 1500);

  // This statement has no records either; the fault alone differs. With the fault cleared, a
  // statement without data gives no open result even though a value was passed.
  Statement importedButNoData;
  importedButNoData.fault = ReadFault::None;
  const Report skipped = reportOf(importedButNoData, 1500);
  EXPECT_TRUE(skipped.valid);
  EXPECT_EQ(skipped.openPnl, 0);
  EXPECT_EQ(skipped.totalProfit, 0);
}

TEST(ComputeReport, OpenPositionsAndTotalProfit) {
  // The parts are 600 - 100 = 500 closed, 100 - 15 = 85 from dividends and 24 - 4 = 20 from
  // interest.
  const Statement s = statementOf(
      {position(2022, 3, 1, u"A", 600, -100)},
      {cash(2022, 1, 1, u"deposit", 8000), cash(2022, 2, 1, u"withdrawal", -1000),
       cash(2022, 4, 1, u"DIVIDENT", 100, u"A"), cash(2022, 4, 1, u"Withholding Tax", -15, u"A"),
       cash(2022, 5, 1, u"Free-funds Interest", 24), cash(2022, 5, 1, u"Free-funds Interest Tax", -4)});
  const Report r = reportOf(s, 10000);
  EXPECT_EQ(r.totalDeposits, 8000);
  EXPECT_EQ(r.totalWithdrawals, 1000);
  EXPECT_EQ(r.netDeposited, 7000);
  EXPECT_EQ(r.closedPnl, 500);
  EXPECT_EQ(r.dividendsNet, 85);
  EXPECT_EQ(r.interestNet, 20);
  // 2395: what remains of the value after net deposits and realised results. Adding the realised
  // 605 back gives the total of 3000 checked next.
  EXPECT_EQ(r.openPnl, 10000.0 - 7000 - 500 - 85 - 20);
  EXPECT_EQ(r.totalProfit, 3000);  // portfolio value minus net deposits

  // A value of zero or below means that none is known: no open result and no return, and the total
  // falls back to the realised 500 + 85 + 20 = 605.
  for (const double noValue : {0.0, -5.0}) {
    const Report none = reportOf(s, noValue);
    EXPECT_EQ(none.openPnl, 0);
    EXPECT_EQ(none.xirr, 0);
    EXPECT_EQ(none.totalProfit, 605);
  }
}

TEST(ComputeReport, FirstAndLastTradeDates) {
  // The dates are out of order, and the first one, in December 2021, has a later month and day
  // than those of May 2022, so the year has to be compared before the month and the day. Both end
  // dates occur twice.
  const Statement s = statementOf(
      {position(2022, 5, 20, u"A", 1), position(2021, 12, 31, u"B", 1),
       position(2022, 11, 2, u"C", 1), position(2022, 5, 19, u"D", 1),
       position(2021, 12, 31, u"E", 1), position(2022, 11, 2, u"F", 1)},
      {});
  const Report r = reportOf(s);
  EXPECT_EQ(r.firstTradeYear, 2021);
  EXPECT_EQ(r.firstTradeMonth, 12);
  EXPECT_EQ(r.firstTradeDay, 31);
  EXPECT_EQ(r.lastTradeYear, 2022);
  EXPECT_EQ(r.lastTradeMonth, 11);
  EXPECT_EQ(r.lastTradeDay, 2);
}

TEST(ComputeReport, PerSymbolSumsDividendsAndOrder) {
  const Statement s = statementOf(
      {position(2022, 1, 1, u"ABC.US", 100, -5, 1), position(2022, 2, 1, u"ABC.US", 50),
       position(2022, 3, 1, u"LOSS.PL", -500), position(2022, 4, 1, u"abc.us", 1),
       position(2022, 5, 1, u"", 9999)},
      {cash(2022, 6, 1, u"DIVIDENT", 100, u"ABC.US"),
       cash(2022, 6, 1, u"Withholding Tax", -15, u"ABC.US"),
       cash(2022, 7, 1, u"dividend", 40, u"ABC.US"),  // not an exact type text
       cash(2022, 8, 1, u"DIVIDENT", 300, u"DIV.ONLY"), cash(2022, 9, 1, u"DIVIDENT", 1)});
  const Report r = reportOf(s);
  // Five distinct symbol texts occur in the positions and dividends, but the empty one gets no
  // row, although its 9999 would put it first.
  ASSERT_EQ(r.symbols.size(), 4u);
  EXPECT_EQ(r.symbols[0].symbol, u"LOSS.PL");  // |-500| first
  EXPECT_EQ(r.symbols[1].symbol, u"DIV.ONLY");
  EXPECT_EQ(r.symbols[2].symbol, u"ABC.US");
  EXPECT_EQ(r.symbols[3].symbol, u"abc.us");  // symbols are case-sensitive keys

  const SymbolSummary* abc = findSymbol(r, u"ABC.US");
  ASSERT_NE(abc, nullptr);
  EXPECT_EQ(abc->trades, 2);
  EXPECT_EQ(abc->gross, 150);
  EXPECT_EQ(abc->commission, -5);
  EXPECT_EQ(abc->swap, 1);
  // 100 - 5 + 1 from the first trade and 50 from the second. Dividends of 100 - 15 = 85 bring the
  // total to 231, which places the symbol behind the 300 of DIV.ONLY. The 40 booked as lower-case
  // "dividend" is not in it.
  EXPECT_EQ(abc->net, 146);
  EXPECT_EQ(abc->dividends, 85);
  EXPECT_EQ(abc->total, 231);
  const SymbolSummary* divOnly = findSymbol(r, u"DIV.ONLY");
  ASSERT_NE(divOnly, nullptr);
  // A dividend alone creates the row, so a row's trade count can be 0.
  EXPECT_EQ(divOnly->trades, 0);
  EXPECT_EQ(divOnly->total, 300);
  // The lower-case dividend still counts in the report's dividends.
  EXPECT_EQ(r.dividendsNet, 100 - 15 + 40 + 300 + 1);
}

// The second call writes into a report already filled by the first. Its filter matches nothing, so
// a list or sum that was not cleared would still show the first call's records.
TEST(ComputeReport, ResetsAReusedReport) {
  const Statement s = statementOf({position(2022, 1, 1, u"A", 10)}, {cash(2022, 1, 1, u"deposit", 5)});
  Report r;
  computeReport(s, 100, u"", 0, r);
  computeReport(s, 0, u"zzz", 0, r);
  EXPECT_TRUE(r.trades.empty());
  EXPECT_TRUE(r.years.empty());
  EXPECT_EQ(r.portfolioValue, 0);
  EXPECT_EQ(r.totalDeposits, 0);
  EXPECT_TRUE(r.valid);
}

TEST(ComputeReport, WholePeriodReturnUsesTheFilteredFlowsAndLastTrade) {
  // The trade has no result; it is there for its date, which ends the period. At 10 % a year, 1000
  // over two years grows to 1210 and 1000 over one year to 1100, together the 2310 passed as the
  // value.
  const Statement s = statementOf({position(2022, 1, 1, u"A", 0)},
                                  {cash(2020, 1, 1, u"deposit", 1000), cash(2021, 1, 1, u"deposit", 1000)});
  const Report r = reportOf(s, 2310);
  EXPECT_EQ(r.xirr, periodXirr(s.cashOperations, 2022, 1, 1, 2310));
  EXPECT_NEAR(r.xirr, 0.10, 0.002);
}

TEST(ComputeReport, WholePeriodReturnOfASymbolFilterSeesOnlyItsFlows) {
  // 1000 grown by 10 % in a year is 1100: 300 is withdrawn and 800 is left, so the return is 0.1.
  // The 500 of Y added below would change that if it got through the filter.
  const std::vector<CashOperation> ofX = {cash(2020, 1, 1, u"deposit", 1000, u"X"),
                                          cash(2021, 1, 1, u"withdrawal", -300, u"X")};
  std::vector<CashOperation> all = ofX;
  all.push_back(cash(2020, 6, 1, u"deposit", 500, u"Y"));
  const Statement s = statementOf({position(2022, 1, 1, u"A", 0)}, all);
  const Report r = reportOf(s, 800, u"X");
  ASSERT_EQ(r.cashOps.size(), 2u);
  EXPECT_TRUE(r.trades.empty());  // so no last trade extends the period
  // The zeros stand for no last trade; the period then ends with the last flow, on 1 January 2021.
  const double expected = periodXirr(ofX, 0, 0, 0, 800);
  EXPECT_NEAR(expected, 0.1, 0.001);
  EXPECT_EQ(r.xirr, expected);
}

TEST(ComputeReport, SingleYearReturnStartsFromThePreviousYearEstimate) {
  const Statement s = statementOf(
      {position(2020, 6, 1, u"A", 200), position(2021, 6, 1, u"A", 50)},
      {cash(2020, 1, 2, u"deposit", 1000), cash(2021, 3, 1, u"deposit", 300)});
  const Report r = reportOf(s, 1700, u"", 2021);
  // The end-2020 value is the deposits and results up to 2020: 1200.
  EXPECT_EQ(estimatePortfolioValue(s, 2020), 1200);
  // The year starts with 1200 and receives 300, so a final 1700 is a gain of 200. The starting
  // value is estimated from the records, since the statement's equity describes its own date and
  // not the end of 2020.
  EXPECT_EQ(r.xirr, yearXirr(s.cashOperations, 1200, 1700, 2021));
  EXPECT_GT(r.xirr, 0.1);

  // With a symbol filter the single-year return is not computed.
  const Report filtered = reportOf(s, 1700, u"A", 2021);
  EXPECT_EQ(filtered.xirr, 0);
}

// The records give the value as transfers, income and closed results added up with their signs;
// the stock purchase of -999 is not one of these and changes nothing.
TEST(EstimatePortfolioValue, EquityNetDepositsIncomeAndClosedResult) {
  Statement s = statementOf(
      {position(2020, 5, 1, u"A", 300), position(2022, 5, 1, u"A", -100)},
      {cash(2020, 1, 1, u"deposit", 1000), cash(2021, 1, 1, u"withdrawal", -200),
       cash(2021, 2, 1, u"DIVIDENT", 30), cash(2021, 2, 1, u"Withholding Tax", -5),
       cash(2021, 3, 1, u"Free-funds Interest", 7), cash(2021, 3, 1, u"Stock purchase", -999),
       cash(2022, 1, 1, u"deposit", 50)});
  s.equity = 4321;
  // Year 0 takes the statement's equity when there is one. The negative year below adds up the
  // records of all years instead and ignores the equity.
  EXPECT_EQ(estimatePortfolioValue(s, 0), 4321);
  EXPECT_EQ(estimatePortfolioValue(s, -1), 1000 - 200 + 30 - 5 + 7 + 50 + 300 - 100);
  // A given year counts records up to and including it: 1000 deposited and 300 closed by the end
  // of 2020.
  EXPECT_EQ(estimatePortfolioValue(s, 2020), 1300);
  EXPECT_EQ(estimatePortfolioValue(s, 2021), 1300 - 200 + 30 - 5 + 7);
  EXPECT_EQ(estimatePortfolioValue(s, 2019), 0);

  s.equity = 0;
  // Without equity, year 0 falls back to the same sum over the records.
  EXPECT_EQ(estimatePortfolioValue(s, 0), estimatePortfolioValue(s, -1));
}

// 1000 - 5000 would be -4000; the estimate stops at 0, both for all years and for a single one.
TEST(EstimatePortfolioValue, NeverNegative) {
  const Statement s = statementOf({position(2020, 5, 1, u"A", -5000)},
                                  {cash(2020, 1, 1, u"deposit", 1000)});
  EXPECT_EQ(estimatePortfolioValue(s, 0), 0);
  EXPECT_EQ(estimatePortfolioValue(s, 2020), 0);
}

TEST(ComputeReport, ManyDistinctSymbolsAreKeptApart) {
  // Short and long symbols, long symbols that share their first and last four
  // characters (numbered inside fixed ends), and symbols of one length that
  // differ in a single character at each position.
  std::vector<std::u16string> names = {u"A", u"AB", u"ABC", u"ABCD", u"ABCDE", u"\u017B\u0141W"};
  for (int i = 0; i < 300; ++i) {
    names.push_back(u"ABCD" + utf8ToWide(std::to_string(i)) + u"WXYZ");
    names.push_back(u"SYM" + utf8ToWide(std::to_string(i)));
    char numbered[32];
    // Seven padded digits between the fixed ends give 15 characters, the same length as the names
    // of the next loop. Together the lists hold names that a lookup by length or by the ends alone
    // would mix up.
    std::snprintf(numbered, sizeof numbered, "AAAA%07dZZZZ", i * 37);
    names.push_back(utf8ToWide(numbered));
  }
  for (std::size_t at = 0; at < 15; ++at) {
    std::u16string name(15, u'M');
    name[at] = u'x';
    names.push_back(name);
  }
  std::vector<ClosedPosition> positions;
  // Every symbol comes back after all the others have been seen, so its row must be found again
  // among the full set and not just next to the previous trade.
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The result is the name's place in the list, from 1, so a trade added to a wrong row
      // changes that row's sum.
      positions.push_back(position(2022, 1, 1, names[i], static_cast<double>(i + 1)));
    }
  }
  // A dividend finds the entry of its own symbol only.
  const std::u16string numbered = utf8ToWide("AAAA0000037ZZZZ");
  // The dividend's symbol is the name built for i = 1, where 1 * 37 is padded to 0000037. The
  // neighbours differ from it in a few digits and must keep dividends of 0.
  const Report r = reportOf(statementOf(positions, {cash(2022, 2, 1, u"DIVIDENT", 0.5, numbered)}));
  ASSERT_EQ(r.symbols.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const SymbolSummary* s = findSymbol(r, names[i]);
    ASSERT_NE(s, nullptr) << wideToUtf8(names[i]);
    EXPECT_EQ(s->trades, 3) << wideToUtf8(names[i]);
    // Whole numbers of this size are exact in a double, so the sums can be compared without a
    // tolerance.
    EXPECT_EQ(s->net, 3.0 * static_cast<double>(i + 1)) << wideToUtf8(names[i]);
    EXPECT_EQ(s->dividends, names[i] == numbered ? 0.5 : 0.0) << wideToUtf8(names[i]);
  }
  // Largest absolute total first.
  EXPECT_EQ(r.symbols.front().symbol, names.back());
  EXPECT_EQ(r.symbols.back().symbol, names.front());
}

// Any comparison with a NaN is false, so ordering by plain comparison of the totals would break
// the strict weak ordering std::sort requires, and its behaviour would be undefined. NaN totals
// need a fixed place of their own, here the end.
TEST(ComputeReport, SymbolsWithNanTotalsGoAfterEveryNumber) {
  // Enough symbols for std::sort to partition; every fifth total is NaN.
  const double nan = std::nan("");
  std::vector<ClosedPosition> positions;
  std::size_t nanCount = 0;
  for (int i = 0; i < 60; ++i) {
    const bool isNan = i % 5 == 2;
    nanCount += isNan ? 1 : 0;
    // The sizes are distinct values from 1 to 100 and the signs alternate with i, so an order by
    // signed value would differ from the expected order by absolute value.
    const double gross = isNan ? nan : (i % 2 == 0 ? 1.0 : -1.0) * ((i * 37) % 100 + 1);
    std::u16string symbol = u"S";
    symbol += utf8ToWide(std::to_string(i));
    positions.push_back(position(2022, 1, 1, symbol, gross));
  }
  const Report r = reportOf(statementOf(positions, {}));
  ASSERT_EQ(r.symbols.size(), positions.size());
  const std::size_t numbers = r.symbols.size() - nanCount;
  for (std::size_t i = 0; i < r.symbols.size(); ++i) {
    // True from the first place after the numbers to the end and false before it: the NaN rows
    // form one block at the tail.
    EXPECT_EQ(std::isnan(r.symbols[i].total), i >= numbers) << i;
  }
  // Stops before the NaN rows, where the comparison would fail whatever their order.
  for (std::size_t i = 1; i < numbers; ++i) {
    EXPECT_GE(std::fabs(r.symbols[i - 1].total), std::fabs(r.symbols[i].total)) << i;
  }
}
