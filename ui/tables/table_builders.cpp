// The cell texts and row kinds of the five tables, built from a Report.
#include "ui/tables/table_builders.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/decimal_text.h"
#include "text/format.h"
#include "text/home_currency.h"
#include "ui/tables/money_text.h"

namespace {

constexpr std::u16string_view kDash = u"\u2014";

void addRow(TableRows& rows, RowKind kind, std::initializer_list<std::u16string_view> cells) {
  beginRow(rows, kind);
  for (const std::u16string_view cell : cells) appendCell(rows, cell);
}

void addHeading(TableRows& rows, std::u16string_view label) {
  addRow(rows, RowKind::Emphasis, {label, u""});
}

void addMoneyRow(TableRows& rows, std::u16string_view label, double value,
                 std::u16string_view currency) {
  addRow(rows, rowKindOf(value), {label, moneyText(value, currency)});
}

// A tax figure of the summary: shown and marked as a loss only when above half
// a grosz, and only for a PLN account (see kForeignCurrencyTaxNote).
void addTaxRow(TableRows& rows, std::u16string_view label, double tax, bool plnAccount) {
  if (plnAccount && tax > 0.005) {
    addRow(rows, RowKind::Loss, {label, formatMoney(tax)});
  } else {
    addRow(rows, RowKind::Plain, {label, kDash});
  }
}

std::u16string dashOrMoney(double value) {
  if (std::fabs(value) < 0.005) return std::u16string(kDash);
  return formatMoney(value);
}

}  // namespace

TableRows buildSummaryRows(const Report& r, std::u16string_view currency) {
  const bool pln = isHomeCurrency(currency);
  TableRows rows = makeTableRows(2, 20 + r.years.size());
  addHeading(rows, u"Daty");
  addRow(
      rows, RowKind::Plain,
      {u"Pierwsza transakcja", formatDate(r.firstTradeYear, r.firstTradeMonth, r.firstTradeDay)});
  addRow(rows, RowKind::Plain,
         {u"Ostatnia transakcja", formatDate(r.lastTradeYear, r.lastTradeMonth, r.lastTradeDay)});
  addHeading(rows, u"Przepływy gotówki");
  addMoneyRow(rows, u"Łącznie wpłacono", r.totalDeposits, currency);
  addMoneyRow(rows, u"Łącznie wypłacono", r.totalWithdrawals, currency);
  addMoneyRow(rows, u"Netto zainwestowano", r.netDeposited, currency);
  addHeading(rows, u"Wyniki");
  addMoneyRow(rows, u"P/L zamkniętych pozycji (net)", r.closedPnl, currency);
  addMoneyRow(rows, u"P/L otwartych pozycji (szac.)", r.openPnl, currency);
  addMoneyRow(rows, u"Dywidendy (net)", r.dividendsNet, currency);
  addMoneyRow(rows, u"Odsetki od środków (net)", r.interestNet, currency);
  addMoneyRow(rows, u"Łączny zysk", r.totalProfit, currency);
  addHeading(rows, u"Stopy zwrotu");
  addRow(rows, rowKindOf(r.xirr),
         {u"XIRR (annualizowana stopa zwrotu)",
          r.xirr != 0 ? formatPercent(r.xirr) : std::u16string(kDash)});
  addHeading(rows, u"Szacunek podatkowy");
  addTaxRow(rows, u"Belka 19% (łącznie)", r.tax.tradeTax, pln);
  addTaxRow(rows, u"Dopłata podatku dyw. (łącznie)", r.tax.dividendTax, pln);
  addTaxRow(rows, u"Łącznie podatek należny", r.tax.totalTax, pln);
  if (!pln) addRow(rows, RowKind::Plain, {kForeignCurrencyTaxNote, u""});
  addHeading(rows, u"Roczne P/L (net)");
  for (const YearSummary& year : r.years) {
    std::u16string label = decimalText(year.year);
    label += u"  (";
    appendDecimal(label, year.trades);
    label += u" transakcji)";
    addMoneyRow(rows, label, year.net, currency);
  }
  return rows;
}

namespace {

// A foreign-currency account: the years without figures, and why.
TableRows buildForeignCurrencyTaxRows(const Report& report) {
  TableRows rows = makeTableRows(10, report.tax.years.size() + 1);
  for (const TaxYear& y : report.tax.years) {
    addRow(rows, RowKind::Plain,
           {decimalText(y.year), kDash, kDash, kDash, kDash, kDash, kDash, kDash, kDash, u""});
  }
  addRow(rows, RowKind::Emphasis,
         {kForeignCurrencyTaxNote, u"", u"", u"", u"", u"", u"", u"", u"", u""});
  return rows;
}

}  // namespace

TableRows buildTaxRows(const Report& report, std::u16string_view currency) {
  if (!isHomeCurrency(currency)) return buildForeignCurrencyTaxRows(report);
  const TaxSummary& tax = report.tax;
  TableRows rows = makeTableRows(10, tax.years.size() + tax.openLosses.size() + 2);
  for (const TaxYear& y : tax.years) {
    addRow(rows, rowKindOf(y.profit),
           {decimalText(y.year), dashOrMoney(y.profit), dashOrMoney(y.lossDeducted),
            dashOrMoney(y.taxBase), dashOrMoney(y.tradeTax), dashOrMoney(y.dividends),
            dashOrMoney(y.withheld), dashOrMoney(y.dividendTax), dashOrMoney(y.totalTax), u""});
  }
  if (!tax.years.empty()) {
    addRow(rows, RowKind::Emphasis,
           {u"SUMA", u"", u"", u"", formatMoney(tax.tradeTax), u"", u"",
            formatMoney(tax.dividendTax), formatMoney(tax.totalTax), u""});
  }
  if (!tax.openLosses.empty()) {
    addRow(rows, RowKind::Emphasis,
           {u"Straty do przeniesienia:", u"", u"", u"", u"", u"", u"", u"", u"", u""});
    for (const LossEntry& loss : tax.openLosses) {
      addRow(rows, RowKind::Gain,
             {decimalText(loss.year), formatMoney(-loss.amount),
              u"pozostało: " + formatMoney(loss.remaining), u"", u"", u"", u"", u"",
              u"max 50%/rok przez 5 lat", u""});
    }
  }
  return rows;
}
