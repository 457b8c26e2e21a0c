#pragma once
// The rows of the five tables built from a Report, every cell formatted: cell texts and row kinds.
#include <optional>
#include <string_view>

#include "analysis/report.h"
#include "text/home_currency.h"
#include "ui/tables/sort_order.h"
#include "ui/tables/table_rows.h"

// The owner-data lists serve "Symbole", "Transakcje" and "Przepływy gotówki" from a SortedTable
// instead (ui/tables/sorted_table.h); the whole formatted tables here are for copying, export and
// comparison.

// The Polish tax estimate is made of PLN amounts; for an account in another
// currency the status line says so (statusText), and the tables show "—"
// instead of figures: a row of text would widen their first column.
inline constexpr std::u16string_view kForeignCurrencyTaxNote =
    u"Szacunek podatku wymaga kwot w PLN przeliczonych po kursach, kt\u00f3re wskazuj\u0105 "
    u"przepisy podatkowe.";

inline constexpr std::u16string_view kExportOpenPnlLabel =
    u"P/L otwartych pozycji (wg eksportu)";

// The open positions' result as the export states it (see statedOpenPnl),
// beside the portfolio estimate.
struct StatedOpenPnl {
  bool sheetRead = false;       // the workbook had the sheet; without it there is no row
  std::optional<double> value;  // none when the sheet lacks a column the tab needs
};

// "Podsumowanie": twenty fixed rows, then one per year. Two columns. Money in
// `currency` (see moneyText); for an account not in PLN the three tax rows
// show "—". With the open-position
// sheet read, the stated result follows "P/L otwartych pozycji (szac.)" with
// the sign rule's kind, or "—" when it is not known.
TableRows buildSummaryRows(const Report& report, std::u16string_view currency = kHomeCurrency,
                           const StatedOpenPnl& stated = {});

// Whether the summary and the status line show the tax estimate's figures:
// for a PLN account, and for one whose amounts were converted to PLN at
// rates for every year (a sum without a year would be no estimate).
bool showsTaxFigures(const TaxSummary& tax, std::u16string_view currency);

// "Podatek PL": one row per tax year (see taxYearTable), the "SUMA" row of the
// tax owed, then the losses carried forward. Ten columns, the last empty. For
// an account not in PLN whose amounts were not converted: one row per tax
// year with "—" in every figure. Converted amounts are shown in PLN; a year
// without a rate for each amount has "—" in every figure and, in the last
// column, missingRateText; the "SUMA" row then has "—" too.
TableRows buildTaxRows(const Report& report, std::u16string_view accountCurrency = kHomeCurrency);
