// The cell texts and row kinds of the five tables, built from a Report.
#include "ui/tables/table_builders.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/decimal_text.h"
#include "text/format.h"
#include "text/home_currency.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/tax_in_pln_texts.h"

namespace {

// Turns a finished Report into the formatted rows of the summary and of the yearly tax table. Each
// row is begun with beginRow, which sets its kind, and then filled from left to right with
// appendCell, so the cells must be appended in column order and in full number. The summary is a
// fixed sequence of two-cell rows, while the tax rows walk taxYearTable's columns and choose each
// text by the column's form. Conversion, the account's currency and the years' estimates together
// decide whether tax figures or dashes appear.
constexpr std::u16string_view kDash = u"\u2014";

// The number of cells is not checked against the table. Callers pass temporaries such as
// moneyText's result, which live only until the call's statement ends.
void addRow(TableRows& rows, RowKind kind, std::initializer_list<std::u16string_view> cells) {
  beginRow(rows, kind);
  for (const std::u16string_view cell : cells) appendCell(rows, cell);
}

// The empty second cell keeps the heading as wide as the other summary rows.
void addHeading(TableRows& rows, std::u16string_view label) {
  addRow(rows, RowKind::Emphasis, {label, u""});
}

// The kind comes from the number itself, not from its formatted text.
void addMoneyRow(TableRows& rows, std::u16string_view label, double value,
                 std::u16string_view currency) {
  addRow(rows, rowKindOf(value), {label, moneyText(value, currency)});
}

// A tax figure of the summary: shown and marked as a loss only when above half
// a grosz, and only when it is an estimate (see showsTaxFigures).
void addTaxRow(TableRows& rows, std::u16string_view label, double tax, bool estimate) {
  // The comparison is strict: 0.005 still gives the dash, 0.01 gives an amount. A negative or NaN
  // tax fails the test too and gives the dash.
  if (estimate && tax > 0.005) {
    // No currency is passed, because an estimate is shown only when its amounts are in PLN, either
    // converted or from a PLN account.
    addRow(rows, RowKind::Loss, {label, formatMoney(tax)});
  } else {
    addRow(rows, RowKind::Plain, {label, kDash});
  }
}

// There are three outcomes: no row, an amount, or a dash. The optional is tested, not the number
// in it, so a known result of 0 is still written as money.
void addStatedOpenPnlRow(TableRows& rows, const StatedOpenPnl& stated,
                         std::u16string_view currency) {
  if (!stated.sheetRead) return;
  if (stated.value) {
    addMoneyRow(rows, kExportOpenPnlLabel, *stated.value, currency);
  } else {
    addRow(rows, RowKind::Plain, {kExportOpenPnlLabel, kDash});
  }
}

}  // namespace

TableRows buildSummaryRows(const Report& r, std::u16string_view currency,
                           const StatedOpenPnl& stated) {
  // Worked out once, so that the three tax rows show figures or dashes under the same condition.
  // An unconverted EUR account gives false.
  const bool pln = showsTaxFigures(r.tax, currency);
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
  addStatedOpenPnlRow(rows, stated, currency);
  addMoneyRow(rows, u"Dywidendy (net)", r.dividendsNet, currency);
  addMoneyRow(rows, u"Odsetki od środków (net)", r.interestNet, currency);
  addMoneyRow(rows, u"Łączny zysk", r.totalProfit, currency);
  addHeading(rows, u"Stopy zwrotu");
  // An XIRR of exactly 0 is written as the dash, not as a zero percentage.
  addRow(rows, rowKindOf(r.xirr),
         {u"XIRR (annualizowana stopa zwrotu)",
          r.xirr != 0 ? formatPercent(r.xirr) : std::u16string(kDash)});
  addHeading(rows, u"Szacunek podatkowy");
  addTaxRow(rows, u"Belka 19% (łącznie)", r.tax.tradeTax, pln);
  addTaxRow(rows, u"Dopłata podatku dyw. (łącznie)", r.tax.dividendTax, pln);
  addTaxRow(rows, u"Łącznie podatek należny", r.tax.totalTax, pln);
  addHeading(rows, u"Roczne P/L (net)");
  for (const YearSummary& year : r.years) {
    // For 2023 with 12 trades the label reads "2023  (12 transakcji)".
    std::u16string label = decimalText(year.year);
    label += u"  (";
    appendDecimal(label, year.trades);
    label += u" transakcji)";
    addMoneyRow(rows, label, year.net, currency);
  }
  return rows;
}

namespace {

// The columns of the tax table whose cells the rows other than the years use.
enum TaxColumn : std::size_t {
  // These values index taxYearTable's columns, so they must follow the order of kTaxColumns: 8 is
  // the combined tax, just before the filler at 9.
  kYearColumn = 0,
  kProfitColumn = 1,
  kLossDeductedColumn = 2,
  kTotalTaxColumn = 8,
};

std::size_t taxColumnCount() { return taxYearTable().columns.size(); }

// A row of the tax table whose given cells are set and the others empty.
void addTaxCells(TableRows& rows, RowKind kind,
                 std::initializer_list<std::pair<TaxColumn, std::u16string>> cells) {
  // One text for each column, so that the cells not given are still appended as empty ones and the
  // later cells keep their places.
  std::vector<std::u16string> texts(taxColumnCount());
  for (const auto& [column, text] : cells) texts[column] = text;
  beginRow(rows, kind);
  for (const std::u16string& text : texts) appendCell(rows, text);
}

void addTaxYearRow(TableRows& rows, const TaxYear& year, std::u16string_view currency) {
  // The kind follows the year's profit, not its tax.
  beginRow(rows, taxYearRowKind(year));
  for (std::size_t column = 0; column < taxColumnCount(); ++column) {
    appendCell(rows, taxYearCellText(year, column, currency));
  }
}

// A year whose amounts could not all be converted: "—" in every figure, and
// why in the last column.
void addUnestimatedYearRow(TableRows& rows, const TaxYear& year) {
  const std::span<const RecordColumn<TaxYear>> columns = taxYearTable().columns;
  beginRow(rows, RowKind::Plain);
  for (std::size_t column = 0; column < columns.size(); ++column) {
    // This column is otherwise an empty filler, so the reason takes no figure's place.
    if (columns[column].form == CellForm::Blank) {
      appendCell(rows, missingRateText(year.firstDateWithoutRate));
    } else if (columns[column].form == CellForm::Count) {
      // The year is written by the Count form, which ignores the currency; kHomeCurrency only
      // fills the parameter.
      appendCell(rows, taxYearCellText(year, column, kHomeCurrency));
    } else {
      appendCell(rows, kDash);
    }
  }
}

// The summed columns' "—" where a year lacks an estimate: their sum would
// leave that year out.
void addUnknownTotalRow(TableRows& rows) {
  const std::span<const RecordColumn<TaxYear>> columns = taxYearTable().columns;
  beginRow(rows, RowKind::Emphasis);
  for (std::size_t column = 0; column < columns.size(); ++column) {
    // The title is tested first, so the year column gets it whether or not it is summed.
    appendCell(rows, column == kYearColumn    ? kTotalRowTitle
                     : columns[column].summed ? kDash
                                              : std::u16string_view());
  }
}

// The tax owed over the years, as taxYearTable's summed columns show it.
void addTaxTotalRow(TableRows& rows, const TaxSummary& tax, std::u16string_view currency) {
  if (!tax.allYearsEstimated) {
    addUnknownTotalRow(rows);
    return;
  }
  // The summary's totals are put into a TaxYear so that addToColumnTotals can place them by
  // column. Only the fields behind summed columns are set; another summed column would need its
  // field set here too.
  TaxYear owed;
  owed.tradeTax = tax.tradeTax;
  owed.dividendTax = tax.dividendTax;
  owed.totalTax = tax.totalTax;
  std::vector<double> totals;
  addToColumnTotals(taxYearTable(), owed, totals);
  beginRow(rows, RowKind::Emphasis);
  for (std::size_t column = 0; column < taxColumnCount(); ++column) {
    // A total of 0 is written as money, unlike a year's cell, which shows the dash below half a
    // grosz.
    appendCell(rows, taxTotalText(totals, column, currency));
  }
}

// A foreign-currency account: the years without figures.
TableRows buildForeignCurrencyTaxRows(const Report& report, std::u16string_view currency) {
  const std::span<const RecordColumn<TaxYear>> columns = taxYearTable().columns;
  TableRows rows = makeTableRows(columns.size(), report.tax.years.size());
  for (const TaxYear& y : report.tax.years) {
    beginRow(rows, RowKind::Plain);
    for (std::size_t column = 0; column < columns.size(); ++column) {
      // The year and the filler are not MoneyOrDash, so they keep their usual texts. This table
      // gets no "SUMA" row and no carried losses.
      const bool figure = columns[column].form == CellForm::MoneyOrDash;
      appendCell(rows, figure ? std::u16string(kDash) : taxYearCellText(y, column, currency));
    }
  }
  return rows;
}

}  // namespace

bool showsTaxFigures(const TaxSummary& tax, std::u16string_view currency) {
  // Once amounts are converted, the account's currency no longer counts: one year without an
  // estimate then hides the figures even for a PLN account.
  return tax.converted ? tax.allYearsEstimated : isHomeCurrency(currency);
}

TableRows buildTaxRows(const Report& report, std::u16string_view accountCurrency) {
  const TaxSummary& tax = report.tax;
  if (!tax.converted && !isHomeCurrency(accountCurrency)) {
    return buildForeignCurrencyTaxRows(report, accountCurrency);
  }
  // Converted amounts are PLN, whatever the account's currency.
  const std::u16string_view currency = tax.converted ? kHomeCurrency : accountCurrency;
  // The two extra rows are "SUMA" and the losses' heading. Both are conditional, so this is an
  // upper bound: 3 years and no losses pass 5 but add 4 rows.
  TableRows rows = makeTableRows(taxColumnCount(), tax.years.size() + tax.openLosses.size() + 2);
  for (const TaxYear& y : tax.years) {
    if (y.estimated) {
      addTaxYearRow(rows, y, currency);
    } else {
      addUnestimatedYearRow(rows, y);
    }
  }
  if (!tax.years.empty()) addTaxTotalRow(rows, tax, currency);
  if (!tax.openLosses.empty()) {
    addTaxCells(rows, RowKind::Emphasis, {{kYearColumn, u"Straty do przeniesienia:"}});
    for (const LossEntry& loss : tax.openLosses) {
      // The kind is fixed, not taken from a sign. The amount is negated for the profit column: a
      // loss of 1000 with 400 remaining shows minus 1000 there and 400 in the deduction column.
      addTaxCells(rows, RowKind::Gain,
                  {{kYearColumn, decimalText(loss.year)},
                   {kProfitColumn, moneyText(-loss.amount, currency)},
                   {kLossDeductedColumn, u"pozosta\u0142o: " + moneyText(loss.remaining, currency)},
                   {kTotalTaxColumn, u"max 50%/rok przez 5 lat"}});
    }
  }
  return rows;
}
