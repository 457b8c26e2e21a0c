#pragma once
// The rows of the five tables built from a Report, every cell formatted: cell texts and row kinds.
#include <string_view>

#include "analysis/report.h"
#include "ui/tables/sort_order.h"
#include "ui/tables/table_rows.h"

// The owner-data lists serve "Symbole", "Transakcje" and "Przepływy gotówki" from a SortedTable
// instead (ui/sorted_table.h); the whole formatted tables here are for copying, export and
// comparison.

// The Polish tax estimate is made of PLN amounts; an account in another
// currency gets this line instead of figures.
inline constexpr std::u16string_view kForeignCurrencyTaxNote =
    u"Szacunek podatku wymaga kwot w PLN przeliczonych po kursach, kt\u00f3re wskazuj\u0105 "
    u"przepisy podatkowe.";

// "Podsumowanie": twenty fixed rows, then one per year. Two columns. Money in
// `currency` (see moneyText); for an account not in PLN the three tax rows
// show "—" and kForeignCurrencyTaxNote follows them.
TableRows buildSummaryRows(const Report& report, std::u16string_view currency = u"PLN");

// "Podatek PL": one row per tax year, the "SUMA" row, then the losses carried
// forward. Ten columns, the last always empty. For an account not in PLN: one
// row per tax year with "—" in every figure, then kForeignCurrencyTaxNote.
TableRows buildTaxRows(const Report& report, std::u16string_view currency = u"PLN");
