#pragma once
// The six tables' columns (title, starting width, alignment), and how record cells are written and sorted.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report.h"
#include "statement/records.h"
#include "text/home_currency.h"
#include "ui/tables/row_kind.h"

// DividendCountries is the second table of "Podatek PL", under the years.
enum class TableId { Summary, Symbols, Trades, CashFlows, Tax, OpenPositions, DividendCountries };
inline constexpr std::size_t kTableCount = 7;

enum class ColumnAlign { Left, Right };

struct ColumnSpec {
  std::u16string_view title;
  int width = 0;  // starting width in pixels at 96 DPI (see startingColumnWidths)
  ColumnAlign align = ColumnAlign::Left;
};

// In column order. The tax table's last column has an empty title and width 0:
// it only fills the room that is left (see fillerColumnWidth). The record
// tables of a portfolio of several accounts ("Symbole", "Transakcje",
// "Przepływy gotówki", "Otwarte pozycje") end with "Rachunek", the row's
// account (a symbol's: the accounts that hold it), which only `withAccounts`
// keeps: one account's tables are as they always were.
std::span<const ColumnSpec> tableColumns(TableId table, bool withAccounts = false);

// The tables name the accounts only when more than one is loaded.
inline bool showsAccounts(std::size_t accountCount) { return accountCount > 1; }

// The names of a portfolio's accounts by their place (a record's `account`);
// the cells of "Rachunek" are written from them.
using AccountNames = std::span<const std::u16string>;

// Each symbol of the report named with the accounts whose trades or cash
// operations in the report have it, in the accounts' order, joined by ", ".
// Nothing without names (one account).
void nameSymbolAccounts(Report& report, AccountNames accounts);

// The title of a table's "SUMA" row, in its first column.
inline constexpr std::u16string_view kTotalRowTitle = u"SUMA";

// How a record column's cell is written; that also says how its texts are
// measured and how the column sorts.
enum class CellForm {
  Text,              // the text unchanged; sorted by code unit
  Count,             // a whole number in decimal; sorted by value
  Money,             // moneyText in the account's currency; sorted by value, NaN last
  MoneyByMagnitude,  // moneyText; sorted by absolute value, NaN last
  Number,            // plainNumberText with at least `decimals` decimals; sorted by value
  Date,              // formatDate of the record's year, month and day; sorted by date
  MoneyOrDash,       // moneyText, or "—" for less than half a grosz; sorted as Money
  Account,           // the name of the account whose place `count` holds; sorted by that place
  Blank,             // always empty: a filler of the room left; sorts nothing
};

// A record with a date (year, month, day): only such a table has a Date column.
template <typename Record>
concept DatedRecord = requires(const Record& r) {
  r.year;
  r.month;
  r.day;
};

// Which way a column sorts when a click moves the sort to it.
enum class FirstClick { Ascending, Descending };

// One column of a record table: the field it shows (the one that its form reads)
// and its sorting.
template <typename Record>
struct RecordColumn {
  ColumnSpec spec;
  CellForm form = CellForm::Text;
  std::u16string Record::*text = nullptr;
  std::int32_t Record::*count = nullptr;
  double Record::*number = nullptr;         // of the Money and Number forms
  double (*derived)(const Record&) = nullptr;  // a figure worked out, in place of `number`
  int decimals = 0;
  FirstClick firstClick = FirstClick::Ascending;
  bool summed = false;  // the "SUMA" row shows the column's total
};

// The figure a Money or Number column shows.
template <typename Record>
double numberOf(const RecordColumn<Record>& column, const Record& record) {
  return column.derived != nullptr ? column.derived(record) : record.*column.number;
}

// A record table: its columns, and the field whose sign gives a row its kind.
template <typename Record>
struct RecordTable {
  std::span<const RecordColumn<Record>> columns;
  double Record::*decidingValue = nullptr;
};

// "Symbole", "Transakcje", "Przepływy gotówki", "Otwarte pozycje", and the
// years of "Podatek PL".
const RecordTable<SymbolSummary>& symbolTable();
const RecordTable<ClosedPosition>& tradeTable();
const RecordTable<CashOperation>& cashTable();
const RecordTable<OpenPosition>& openPositionTable();
const RecordTable<TaxYear>& taxYearTable();

// Adds a record to the figures of a "SUMA" row, one per column: each summed
// column's figure is added, the other columns stay 0.
template <typename Record>
void addToColumnTotals(const RecordTable<Record>& table, const Record& record,
                       std::vector<double>& totals) {
  totals.resize(table.columns.size(), 0.0);
  for (std::size_t column = 0; column < table.columns.size(); ++column) {
    if (table.columns[column].summed) totals[column] += numberOf(table.columns[column], record);
  }
}

// The text of a cell from one record of the report, as its column writes it.
// Column numbers as the tables show them; a column outside the table is empty.
// Money is in `currency` (see moneyText).
// An account's cell is its name among `accounts`, empty outside them.
std::u16string symbolCellText(const SymbolSummary& symbol, std::size_t column,
                              std::u16string_view currency = kHomeCurrency);
std::u16string tradeCellText(const ClosedPosition& trade, std::size_t column,
                             std::u16string_view currency = kHomeCurrency,
                             AccountNames accounts = {});
std::u16string cashCellText(const CashOperation& operation, std::size_t column,
                            std::u16string_view currency = kHomeCurrency,
                            AccountNames accounts = {});
// Volume and prices are plain numbers: a price is in the instrument's own
// currency, so it carries no unit.
std::u16string openPositionCellText(const OpenPosition& position, std::size_t column,
                                    std::u16string_view currency, AccountNames accounts = {});
std::u16string taxYearCellText(const TaxYear& year, std::size_t column,
                               std::u16string_view currency);

// A cell of a table's "SUMA" row from its totals (see addToColumnTotals):
// kTotalRowTitle first, a summed column's total as money, every other cell empty.
std::u16string openPositionTotalText(const std::vector<double>& totals, std::size_t column,
                                     std::u16string_view currency);
std::u16string taxTotalText(const std::vector<double>& totals, std::size_t column,
                            std::u16string_view currency);

// The sign rule of the deciding value: the total, the net result, the amount.
RowKind symbolRowKind(const SymbolSummary& symbol);
RowKind tradeRowKind(const ClosedPosition& trade);
RowKind cashRowKind(const CashOperation& operation);
// The sign rule of the gross result, the figure the row shows last.
RowKind openPositionRowKind(const OpenPosition& position);
// The sign rule of the year's result.
RowKind taxYearRowKind(const TaxYear& year);

// Volume × market price: what the position is worth at the export's prices.
double marketValue(const OpenPosition& position);
