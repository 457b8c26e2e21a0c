// The status line: the key figures of the current report, or the hint to open a file.
#include "ui/status_text.h"

#include "text/decimal_text.h"
#include "text/format.h"
#include "ui/money_text.h"

// Builds one line of labelled figures with bars between them, led by the caller's note when there
// is one. Without a valid report the result is the hint alone and the note is dropped.
std::u16string statusText(const Report& report, const Statement& statement,
                          std::u16string_view note) {
  if (!report.valid) return std::u16string(kNoDataStatus);
  constexpr std::u16string_view kDash = u"\u2014";
  constexpr std::u16string_view kBar = u"   |   ";
  std::u16string text;
  if (!note.empty()) {
    text += note;
    text += kBar;
  }
  text += u"Transakcji: ";
  appendDecimal(text, static_cast<std::int64_t>(report.trades.size()));
  text += kBar;
  text += u"Saldo: ";
  const std::u16string_view currency = statement.currency;
  // An empty currency counts as PLN, so the tax figure is still shown for it.
  const bool pln = currency.empty() || currency == u"PLN";
  // Zero and negative balances both show as the dash.
  text += statement.balance > 0 ? moneyText(statement.balance, currency) : std::u16string(kDash);
  text += kBar;
  text += u"Symboli: ";
  appendDecimal(text, static_cast<std::int64_t>(report.symbols.size()));
  text += kBar;
  text += u"XIRR: ";
  // An XIRR of exactly 0 is treated as no result.
  text += report.xirr != 0 ? formatPercent(report.xirr) : std::u16string(kDash);
  text += kBar;
  text += u"Zysk netto: ";
  text += moneyText(report.totalProfit, currency);
  text += kBar;
  text += report.symbolFiltered ? kFilteredTaxLabel : u"Podatek: ";
  // The Polish estimate is of PLN amounts only.
  text += pln ? formatMoney(report.tax.totalTax) : std::u16string(kDash);
  return text;
}
