// The status line's texts: the report's key figures or the hint to open a file, and a load's.
#include "ui/decisions/status_text.h"

#include "statement/unreadable_rows_text.h"
#include "text/decimal_text.h"
#include "text/format.h"
#include "text/home_currency.h"
#include "text/polish_plural.h"
#include "ui/tables/table_builders.h"

std::u16string statusText(const Report& report, const Statement& statement,
                          std::u16string_view note, std::u16string_view ratesNote) {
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
  text += statement.balance > 0 ? moneyText(statement.balance, currency) : std::u16string(kDash);
  text += kBar;
  text += u"Symboli: ";
  appendDecimal(text, static_cast<std::int64_t>(report.symbols.size()));
  text += kBar;
  text += u"XIRR: ";
  text += report.xirr != 0 ? formatPercent(report.xirr) : std::u16string(kDash);
  text += kBar;
  text += u"Zysk netto: ";
  text += moneyText(report.totalProfit, currency);
  text += kBar;
  text += report.symbolFiltered ? kFilteredTaxLabel : u"Podatek: ";
  // The Polish estimate is of PLN amounts only.
  text += showsTaxFigures(report.tax, currency) ? formatMoney(report.tax.totalTax)
                                                : std::u16string(kDash);
  // Why, or at which rates, here rather than in a table row, where it would
  // widen a column; a set in PLN has rates when it has accounts to convert.
  if (!isHomeCurrency(currency) || !ratesNote.empty()) {
    text += kBar;
    text += ratesNote.empty() ? kForeignCurrencyTaxNote : ratesNote;
  }
  // The figures leave out the rows that could not be read, and say so last.
  const std::u16string skipped = unreadableRowsNotes(statement, u" ");
  if (!skipped.empty()) {
    text += kBar;
    text += skipped;
  }
  return text;
}

namespace {

std::u16string progressText(std::u16string_view what, int percent) {
  const int shown = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  std::u16string text(what);
  text += u"\u2026 ";
  appendDecimal(text, shown);
  text += u" %";
  return text;
}

}  // namespace

std::u16string loadingStatusText(int percent) { return progressText(u"Wczytywanie", percent); }

std::u16string exportingStatusText(int percent) { return progressText(u"Eksport CSV", percent); }

namespace {

std::u16string_view rowsWord(std::size_t rows) {
  return polishPlural(rows, {u"wiersz", u"wiersze", u"wierszy"});
}

}  // namespace

std::u16string exportedStatusText(std::size_t rows, std::u16string_view path) {
  std::u16string text = u"Zapisano ";
  appendDecimal(text, static_cast<std::int64_t>(rows));
  text += u' ';
  text += rowsWord(rows);
  text += u": ";
  text += fileNameOfPath(path);
  return text;
}

std::u16string joinedStatusNotes(std::u16string_view first, std::u16string_view second) {
  std::u16string text(first);
  if (!text.empty() && !second.empty()) text += u"   |   ";
  text += second;
  return text;
}

std::u16string failedLoadStatusText(std::u16string_view error, std::u16string_view path) {
  std::u16string text(error);
  text += u" (";
  text += fileNameOfPath(path);
  text += u')';
  return text;
}

std::u16string_view fileNameOfPath(std::u16string_view path) {
  const std::size_t last = path.find_last_of(u"\\/:");
  return last == std::u16string_view::npos ? path : path.substr(last + 1);
}
