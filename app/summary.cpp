// The console summary's text from the report's figures, its printing to standard output, and the currency warning.
#include "app/summary.h"

#include <cstdint>
#include <string_view>

#include "app/console.h"
#include "text/decimal_text.h"
#include "text/format.h"
#include "text/home_currency.h"

namespace {

// Counted in UTF-16 units. The closing rule reuses this width, so the frame's top and bottom stay
// equally long.
constexpr std::size_t kRuleWidth = 59;
// Drawn after a 3-space indent. The labels above it fill 22 columns, indent included, so the line
// runs under them and 15 columns of the amount.
constexpr std::size_t kSeparatorWidth = 34;

// Takes one UTF-16 unit, enough for the box-drawing characters; the emoji in the headings need two
// units each and so stay in string literals.
void appendRepeated(std::u16string& out, char16_t c, std::size_t count) { out.append(count, c); }

std::u16string moneyOf(double value, bool withUnit) {
  // Both branches start from formatMoney, so the two forms differ only in the unit.
  return withUnit ? formatMoney(value) : withCurrencyUnit(formatMoney(value), u"");
}

void appendMoneyLine(std::u16string& out, std::u16string_view label, double value, bool withUnit) {
  out += label;
  out += moneyOf(value, withUnit);
  out += u"\n";
}

}  // namespace

std::u16string buildSummaryText(const Report& report, bool withUnit) {
  std::u16string out;
  // Only saves reallocations: the text grows past this when the report lists many years.
  out.reserve(1024);
  out += u"\n";
  appendRepeated(out, u'\u2550', kRuleWidth);
  out += u"\n";
  // The indent centres the 18-character title under the 59-wide rule, so a new width or title
  // needs a new indent.
  out += u"                    QVM Report Summary\n";
  appendRepeated(out, u'\u2550', kRuleWidth);
  out += u"\n\n";

  out += u"\U0001F4C5 Period: ";
  out += formatDate(report.firstTradeYear, report.firstTradeMonth, report.firstTradeDay);
  out += u" \u2192 ";
  out += formatDate(report.lastTradeYear, report.lastTradeMonth, report.lastTradeDay);
  out += u"\n\n";

  out += u"\U0001F4B0 Cash Flow:\n";
  appendMoneyLine(out, u"   Total deposits:    ", report.totalDeposits, withUnit);
  appendMoneyLine(out, u"   Total withdrawals: ", report.totalWithdrawals, withUnit);
  appendMoneyLine(out, u"   Net deposited:     ", report.netDeposited, withUnit);
  out += u"\n";

  out += u"\U0001F4CA P/L Breakdown:\n";
  appendMoneyLine(out, u"   Closed positions:  ", report.closedPnl, withUnit);
  appendMoneyLine(out, u"   Open positions:    ", report.openPnl, withUnit);
  appendMoneyLine(out, u"   Dividends (net):   ", report.dividendsNet, withUnit);
  appendMoneyLine(out, u"   Interest (net):    ", report.interestNet, withUnit);
  out += u"   ";
  appendRepeated(out, u'\u2500', kSeparatorWidth);
  out += u"\n";
  // Taken from the report like the lines above it, not added up here.
  appendMoneyLine(out, u"   Total profit:      ", report.totalProfit, withUnit);
  out += u"\n";

  out += u"\U0001F4C8 Returns:\n";
  out += u"   XIRR (annualized): ";
  out += formatPercent(report.xirr);  // the dash when the return is exactly 0
  out += u"\n\n";

  out += u"\U0001F4C5 Yearly P/L:\n";
  // Years come in the report's own order; with none, the heading stands alone.
  for (const YearSummary& year : report.years) {
    out += u"   ";
    appendDecimal(out, year.year);
    out += u": ";
    out += moneyOf(year.net, withUnit);
    out += u" (";
    appendDecimal(out, year.trades);
    out += u" trades)\n";
  }
  out += u"\n";

  appendRepeated(out, u'\u2550', kRuleWidth);
  out += u"\n";
  out += u"Trades: ";
  appendDecimal(out, static_cast<std::int64_t>(report.trades.size()));
  out += u" | Cash ops: ";
  appendDecimal(out, static_cast<std::int64_t>(report.cashOps.size()));
  out += u"\n\n";
  return out;
}

void printSummary(const Report& report, bool withUnit) {
  writeStandardOutput(buildSummaryText(report, withUnit));
}

std::u16string currencyWarning(const Statement& statement, bool estimateInWindow) {
  if (isHomeCurrency(statement.currency)) return {};
  // An empty currency means it was not recognised, so the statement's own wording is quoted. This
  // returns before `estimateInWindow` is looked at.
  if (statement.currency.empty()) {
    return u"Uwaga: nie rozpoznano waluty rachunku (\u201E" + statement.unrecognisedCurrency +
           u"\u201D) \u2014 szacunek podatku pomini\u0119ty.\n";
  }
  // Left without a full stop or line end, so that the optional clause can follow after a
  // semicolon; the return closes the sentence either way.
  std::u16string line = u"Uwaga: rachunek w walucie " + statement.currency +
                        u" \u2014 kwoty nie s\u0105 w PLN, szacunek podatku pomini\u0119ty";
  if (estimateInWindow) {
    line +=
        u"; szacunek w PLN po kursach NBP z pami\u0119ci pokazuje okno programu "
        u"(uruchomione bez argument\u00f3w)";
  }
  return line + u".\n";
}
