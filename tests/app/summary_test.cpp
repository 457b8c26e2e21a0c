// The console summary's text, its columns, and its UTF-8 bytes on standard output.
#include <gtest/gtest.h>

#include <string>

#include "app/summary.h"
#include "text/unicode.h"

namespace {

// Compares the whole summary text with expected strings for a filled report and a nearly empty
// one, then checks the column where values begin and the bytes that reach standard output.
// reportWithTrades supplies the filled input, and the constants hold the frame that both expected
// texts share. The amounts are spelled out by hand, so a change in number format, spacing or line
// order fails the comparison.
const std::u16string kRule(59, u'\u2550');
// Must stay below kRule: within one file, namespace-scope objects are initialised in the order of
// their definitions.
const std::u16string kHeader = u"\n" + kRule + u"\n" +
                               u"                    QVM Report Summary\n" + kRule + u"\n\n";
const std::u16string kSeparator = u"   " + std::u16string(34, u'\u2500') + u"\n";

Report reportWithTrades() {
  Report r;
  r.valid = true;
  r.firstTradeYear = 2022, r.firstTradeMonth = 3, r.firstTradeDay = 5;
  r.lastTradeYear = 2023, r.lastTradeMonth = 11, r.lastTradeDay = 30;
  // The figures agree with each other: 10000 - 1500 = 8500 deposited, and 1234.5 - 200 + 85.25 + 3
  // = 1122.75 total profit. The two yearly nets below add up to the closed 1234.5.
  r.totalDeposits = 10000;
  r.totalWithdrawals = 1500;
  r.netDeposited = 8500;
  r.closedPnl = 1234.5;
  r.openPnl = -200;
  r.dividendsNet = 85.25;
  r.interestNet = 3;
  r.totalProfit = 1122.75;
  r.xirr = 0.0734;
  r.years = {{.year = 2022, .trades = 1, .net = -100.5},
             {.year = 2023, .trades = 12, .net = 1335}};
  // Only the sizes matter, as the last line prints counts; 13 matches the 1 + 12 trades of the
  // years.
  r.trades.resize(13);
  r.cashOps.resize(4);
  // Not part of the summary.
  r.portfolioValue = 99999;
  r.symbols.resize(3);
  r.tax.totalTax = 77;
  return r;
}

}  // namespace

TEST(SummaryText, ReportWithTrades) {
  // Amounts use a no-break space between thousands and a decimal comma, while the rate is signed
  // and has a decimal point: 0.0734 becomes +7.34%.
  const std::u16string expected =
      kHeader +
      u"\U0001F4C5 Period: 05.03.2022 \u2192 30.11.2023\n\n"
      u"\U0001F4B0 Cash Flow:\n"
      u"   Total deposits:    10\u00A0000,00 z\u0142\n"
      u"   Total withdrawals: 1\u00A0500,00 z\u0142\n"
      u"   Net deposited:     8\u00A0500,00 z\u0142\n"
      u"\n"
      u"\U0001F4CA P/L Breakdown:\n"
      u"   Closed positions:  1\u00A0234,50 z\u0142\n"
      u"   Open positions:    -200,00 z\u0142\n"
      u"   Dividends (net):   85,25 z\u0142\n"
      u"   Interest (net):    3,00 z\u0142\n" +
      kSeparator +
      u"   Total profit:      1\u00A0122,75 z\u0142\n\n"
      u"\U0001F4C8 Returns:\n"
      u"   XIRR (annualized): +7.34%\n"
      u"\n"
      u"\U0001F4C5 Yearly P/L:\n"
      u"   2022: -100,50 z\u0142 (1 trades)\n"
      u"   2023: 1\u00A0335,00 z\u0142 (12 trades)\n"
      u"\n" +
      kRule +
      u"\n"
      u"Trades: 13 | Cash ops: 4\n\n";
  EXPECT_EQ(buildSummaryText(reportWithTrades()), expected);
}

TEST(SummaryText, ReportWithoutTradesShowsDashes) {
  // Trade dates and the rate keep their defaults and come out as dashes, whereas amounts left
  // unset print as 0,00. The yearly heading stays even with no rows below it.
  Report r;
  r.valid = true;
  r.totalDeposits = 500;
  r.netDeposited = 500;
  r.cashOps.resize(1);
  const std::u16string expected =
      kHeader +
      u"\U0001F4C5 Period: \u2014 \u2192 \u2014\n\n"
      u"\U0001F4B0 Cash Flow:\n"
      u"   Total deposits:    500,00 z\u0142\n"
      u"   Total withdrawals: 0,00 z\u0142\n"
      u"   Net deposited:     500,00 z\u0142\n"
      u"\n"
      u"\U0001F4CA P/L Breakdown:\n"
      u"   Closed positions:  0,00 z\u0142\n"
      u"   Open positions:    0,00 z\u0142\n"
      u"   Dividends (net):   0,00 z\u0142\n"
      u"   Interest (net):    0,00 z\u0142\n" +
      kSeparator +
      u"   Total profit:      0,00 z\u0142\n\n"
      u"\U0001F4C8 Returns:\n"
      u"   XIRR (annualized): \u2014\n"
      u"\n"
      u"\U0001F4C5 Yearly P/L:\n"
      u"\n" +
      kRule +
      u"\n"
      u"Trades: 0 | Cash ops: 1\n\n";
  EXPECT_EQ(buildSummaryText(r), expected);
}

TEST(SummaryText, ValuesStartInTheTwentyThirdColumn) {
  const std::u16string text = buildSummaryText(reportWithTrades());
  for (const std::u16string label : {u"   Total deposits:", u"   Net deposited:", u"   Open positions:",
                                     u"   Interest (net):", u"   Total profit:", u"   XIRR (annualized):"}) {
    const std::size_t at = text.find(label);
    // Stops the test here on a missing label, since the indexing below would otherwise start from
    // npos.
    ASSERT_NE(at, std::u16string::npos) << wideToUtf8(label);
    // The gap fills the label up to 22 characters: 18 for the deposits label leaves 4 spaces, 21
    // for the rate leaves 1. A label longer than 22 would make the unsigned subtraction wrap.
    EXPECT_EQ(text.substr(at + label.size(), 22 - label.size()), std::u16string(22 - label.size(), u' '))
        << wideToUtf8(label);
    EXPECT_NE(text[at + 22], u' ') << wideToUtf8(label);
  }
}

TEST(PrintSummary, WritesTheTextAsUtf8ToStandardOutput) {
  const Report r = reportWithTrades();
  testing::internal::CaptureStdout();
  printSummary(r);
  const std::string written = testing::internal::GetCapturedStdout();
  EXPECT_EQ(written, wideToUtf8(buildSummaryText(r)));
  // The comparison above uses the same converter on its expected side; these literal bytes check
  // the encoding independently.
  EXPECT_NE(written.find("\xF0\x9F\x93\x85 Period: 05.03.2022 \xE2\x86\x92 30.11.2023"), std::string::npos);
}
