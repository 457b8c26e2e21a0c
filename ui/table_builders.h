#pragma once
// The rows of the five tables built from a Report, every cell formatted: cell
// texts and row kinds. The owner-data lists serve "Symbole", "Transakcje" and
// "Przepływy gotówki" from a SortedTable instead (ui/sorted_table.h); the
// whole formatted tables here are for copying, export and comparison.
#include "analysis/report.h"
#include "ui/sort_order.h"
#include "ui/table_rows.h"

// "Podsumowanie": twenty fixed rows, then one per year. Two columns.
TableRows buildSummaryRows(const Report& report);

// "Podatek PL": one row per tax year, the "SUMA" row, then the losses carried
// forward. Ten columns, the last always empty.
TableRows buildTaxRows(const Report& report);
