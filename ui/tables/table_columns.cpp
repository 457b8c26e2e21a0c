// The six tables' columns, each record table described once, and its cell texts and row kinds from that.
#include "ui/tables/table_columns.h"

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/decimal_text.h"
#include "text/format.h"
#include "text/home_currency.h"
#include "ui/tables/dividend_country_table.h"

// Describes the columns of the record tables as constant data and derives cell texts, totals, row
// kinds and column specs from it. Each column pairs a form with the member pointer or function
// which that form reads; recordCellText switches on the form and follows the pointer, so the two
// must match. The public functions bind these templates to one table each, and tableColumns lists
// the same columns in the same order, so a column number means the same in all of them.
// nameSymbolAccounts writes into the report instead, and has to run before the symbols' account
// cells are read.
double marketValue(const OpenPosition& p) { return p.volume * p.marketPrice; }

namespace {

constexpr ColumnAlign L = ColumnAlign::Left;
constexpr ColumnAlign R = ColumnAlign::Right;
constexpr FirstClick kUp = FirstClick::Ascending;
constexpr FirstClick kDown = FirstClick::Descending;
constexpr std::u16string_view kDash = u"\u2014";

template <typename Record>
constexpr RecordColumn<Record> textColumn(ColumnSpec spec, std::u16string Record::*field,
                                          FirstClick first = kUp) {
  // The values follow the member order of RecordColumn: spec, form, text, count, number, derived,
  // decimals, firstClick, summed. Members left out at the end keep their defaults, so this column
  // is not summed.
  return {spec, CellForm::Text, field, nullptr, nullptr, nullptr, 0, first};
}

template <typename Record>
constexpr RecordColumn<Record> countColumn(ColumnSpec spec, std::int32_t Record::*field,
                                           FirstClick first = kUp) {
  // Only `count` is set, the pointer that the Count form reads.
  return {spec, CellForm::Count, nullptr, field, nullptr, nullptr, 0, first};
}

// The form can be replaced by MoneyByMagnitude or MoneyOrDash, which read the same `number`
// pointer and differ in sorting or in the text of tiny values.
template <typename Record>
constexpr RecordColumn<Record> moneyColumn(ColumnSpec spec, double Record::*field,
                                           FirstClick first = kUp,
                                           CellForm form = CellForm::Money) {
  return {spec, form, nullptr, nullptr, field, nullptr, 0, first};
}

// Money whose total the "SUMA" row shows.
template <typename Record>
constexpr RecordColumn<Record> summedMoneyColumn(ColumnSpec spec, double Record::*field,
                                                 CellForm form = CellForm::Money) {
  // The last value sets `summed`, which addToColumnTotals and recordTotalText both test.
  return {spec, form, nullptr, nullptr, field, nullptr, 0, kUp, true};
}

// `number` stays null here. That works because numberOf tests `derived` first and follows `number`
// only without it.
template <typename Record>
constexpr RecordColumn<Record> summedDerivedMoneyColumn(ColumnSpec spec,
                                                        double (*derived)(const Record&)) {
  return {spec, CellForm::Money, nullptr, nullptr, nullptr, derived, 0, kUp, true};
}

template <typename Record>
constexpr RecordColumn<Record> numberColumn(ColumnSpec spec, double Record::*field,
                                            int decimals) {
  // `decimals` is a minimum, not a rounding: the tables below give 0 for volumes and 2 for prices.
  return {spec, CellForm::Number, nullptr, nullptr, field, nullptr, decimals, kUp};
}

template <typename Record>
constexpr RecordColumn<Record> dateColumn(ColumnSpec spec, FirstClick first = kUp) {
  // No pointer is set, because the Date form reads the record's year, month and day directly. A
  // record type without all three would get empty cells.
  return {spec, CellForm::Date, nullptr, nullptr, nullptr, nullptr, 0, first};
}

// "Rachunek": the last column of a record table, shown for several accounts.
template <typename Record>
constexpr RecordColumn<Record> accountColumn() {
  // The Account form borrows `count` for the account's place among the names. This column must
  // stay the last one, because withOrWithoutAccount removes whichever column stands there.
  return {{u"Rachunek", 90, ColumnAlign::Left}, CellForm::Account, nullptr, &Record::account,
          nullptr, nullptr, 0, kUp};
}

template <typename Record>
constexpr RecordColumn<Record> blankColumn(ColumnSpec spec) {
  // No pointer is set, so numberOf must not be called for this column; it must therefore never be
  // marked as summed.
  return {spec, CellForm::Blank, nullptr, nullptr, nullptr, nullptr, 0, kUp};
}

// The summary has no record type, so it is described by specs alone. buildSummaryRows appends two
// cells per row to match them.
constexpr ColumnSpec kSummaryColumns[] = {
    {u"Opis", 210, L},
    {u"Warto\u015b\u0107", 130, R},
};

using S = SymbolSummary;
// A new column starts with the largest figures first; "Symbol" with A.
constexpr RecordColumn<S> kSymbolColumns[] = {
    textColumn<S>({u"Symbol", 80, L}, &S::symbol),
    countColumn<S>({u"Transakcje", 70, R}, &S::trades, kDown),
    moneyColumn<S>({u"Gross P/L", 90, R}, &S::gross, kDown),
    moneyColumn<S>({u"Prowizje", 80, R}, &S::commission, kDown),
    moneyColumn<S>({u"Swap", 70, R}, &S::swap, kDown),
    moneyColumn<S>({u"Net P/L", 90, R}, &S::net, kDown),
    moneyColumn<S>({u"Dywidendy", 90, R}, &S::dividends, kDown),
    moneyColumn<S>({u"Razem", 95, R}, &S::total, kDown, CellForm::MoneyByMagnitude),
    textColumn<S>({u"Rachunek", 90, L}, &S::accounts),
};

using T = ClosedPosition;
// Here the first click sorts amounts in ascending order, unlike in the symbol table, whose figures
// start descending.
constexpr RecordColumn<T> kTradeColumns[] = {
    dateColumn<T>({u"Data zamkni\u0119cia", 100, L}),
    textColumn<T>({u"Symbol", 80, L}, &T::symbol),
    textColumn<T>({u"Typ", 50, L}, &T::type),
    moneyColumn<T>({u"Gross P/L", 90, R}, &T::grossPnl),
    moneyColumn<T>({u"Prowizja", 80, R}, &T::commission),
    moneyColumn<T>({u"Swap", 70, R}, &T::swap),
    moneyColumn<T>({u"Net P/L", 90, R}, &T::netPnl),
    accountColumn<T>(),
};

using C = CashOperation;
constexpr RecordColumn<C> kCashColumns[] = {
    dateColumn<C>({u"Data", 90, L}),
    textColumn<C>({u"Typ", 150, L}, &C::type),
    textColumn<C>({u"Symbol", 80, L}, &C::symbol),
    moneyColumn<C>({u"Kwota", 100, R}, &C::amount),
    accountColumn<C>(),
};

using P = OpenPosition;
// Only the money columns are summed; volume and the two prices leave their "SUMA" cells empty.
constexpr RecordColumn<P> kOpenPositionColumns[] = {
    textColumn<P>({u"Symbol", 80, L}, &P::symbol),
    textColumn<P>({u"Typ", 50, L}, &P::type),
    numberColumn<P>({u"Wolumen", 70, R}, &P::volume, 0),
    dateColumn<P>({u"Otwarcie", 90, L}),
    numberColumn<P>({u"Cena otwarcia", 90, R}, &P::openPrice, 2),
    numberColumn<P>({u"Cena rynkowa", 90, R}, &P::marketPrice, 2),
    summedMoneyColumn<P>({u"Warto\u015b\u0107 zakupu", 100, R}, &P::purchaseValue),
    summedDerivedMoneyColumn<P>({u"Warto\u015b\u0107 rynkowa", 100, R}, marketValue),
    summedMoneyColumn<P>({u"Prowizja", 80, R}, &P::commission),
    summedMoneyColumn<P>({u"Swap", 70, R}, &P::swap),
    summedMoneyColumn<P>({u"P/L brutto", 90, R}, &P::grossPnl),
    accountColumn<P>(),
};

using Y = TaxYear;
// With this form a year's amount below half a grosz shows a dash. The totals do not use it.
constexpr CellForm kTaxMoney = CellForm::MoneyOrDash;
// The "SUMA" row sums what is owed: the trade tax, the dividends' top-up and both together.
constexpr RecordColumn<Y> kTaxColumns[] = {
    countColumn<Y>({u"Rok", 44, L}, &Y::year),
    moneyColumn<Y>({u"P/L pozycji", 90, R}, &Y::profit, kUp, kTaxMoney),
    moneyColumn<Y>({u"Straty odlicz.", 88, R}, &Y::lossDeducted, kUp, kTaxMoney),
    moneyColumn<Y>({u"Podstawa", 90, R}, &Y::taxBase, kUp, kTaxMoney),
    summedMoneyColumn<Y>({u"Belka 19%", 84, R}, &Y::tradeTax, kTaxMoney),
    moneyColumn<Y>({u"Dyw. brutto", 90, R}, &Y::dividends, kUp, kTaxMoney),
    moneyColumn<Y>({u"Potr\u0105cono", 80, R}, &Y::withheld, kUp, kTaxMoney),
    summedMoneyColumn<Y>({u"Dop\u0142ata dyw.", 88, R}, &Y::dividendTax, kTaxMoney),
    summedMoneyColumn<Y>({u"\u0141\u0105cznie", 86, R}, &Y::totalTax, kTaxMoney),
    blankColumn<Y>({u"", 0, L}),
};

// The specs are copied out because they lie inside larger RecordColumn objects, and a span of
// ColumnSpec needs them side by side. The titles are views of literals and stay valid.
template <typename Record>
std::vector<ColumnSpec> specsOf(const RecordTable<Record>& table) {
  std::vector<ColumnSpec> specs;
  for (const RecordColumn<Record>& column : table.columns) specs.push_back(column.spec);
  return specs;
}

// The specs of a table whose last column is "Rachunek", with or without it.
std::span<const ColumnSpec> withOrWithoutAccount(std::span<const ColumnSpec> all,
                                                 bool withAccounts) {
  // The last column is dropped without a look at what it is, so `all` must not be empty and must
  // end with "Rachunek". The open positions' 12 columns become 11.
  return withAccounts ? all : all.first(all.size() - 1);
}

}  // namespace

const RecordTable<SymbolSummary>& symbolTable() {
  // Built on the first call and shared afterwards. The table holds only a span of the constant
  // array, which lives as long as the program. The row's kind follows the total, dividends
  // included, not the net result alone.
  static const RecordTable<SymbolSummary> table{kSymbolColumns, &S::total};
  return table;
}

const RecordTable<ClosedPosition>& tradeTable() {
  // The net result decides the row's kind, so a gross gain that costs outweigh does not count as a
  // gain.
  static const RecordTable<ClosedPosition> table{kTradeColumns, &T::netPnl};
  return table;
}

const RecordTable<CashOperation>& cashTable() {
  static const RecordTable<CashOperation> table{kCashColumns, &C::amount};
  return table;
}

const RecordTable<OpenPosition>& openPositionTable() {
  // The gross result decides, so commission and swap do not affect the row's kind.
  static const RecordTable<OpenPosition> table{kOpenPositionColumns, &P::grossPnl};
  return table;
}

const RecordTable<TaxYear>& taxYearTable() {
  static const RecordTable<TaxYear> table{kTaxColumns, &Y::profit};
  return table;
}

// The spans returned for the record tables point into static vectors, so callers may keep them.
// `withAccounts` has no effect on the summary, tax and dividend country tables.
std::span<const ColumnSpec> tableColumns(TableId table, bool withAccounts) {
  switch (table) {
    case TableId::Summary: return kSummaryColumns;
    case TableId::Symbols: {
      // Static because the returned span does not own its elements; a local vector would be gone
      // once the function returned.
      static const std::vector<ColumnSpec> specs = specsOf(symbolTable());
      return withOrWithoutAccount(specs, withAccounts);
    }
    case TableId::Trades: {
      static const std::vector<ColumnSpec> specs = specsOf(tradeTable());
      return withOrWithoutAccount(specs, withAccounts);
    }
    case TableId::CashFlows: {
      static const std::vector<ColumnSpec> specs = specsOf(cashTable());
      return withOrWithoutAccount(specs, withAccounts);
    }
    case TableId::Tax: {
      static const std::vector<ColumnSpec> specs = specsOf(taxYearTable());
      // Returned whole: this table has no account column, and trimming it would remove the filler
      // that holds the missing-rate text.
      return specs;
    }
    case TableId::OpenPositions: {
      static const std::vector<ColumnSpec> specs = specsOf(openPositionTable());
      return withOrWithoutAccount(specs, withAccounts);
    }
    case TableId::DividendCountries: return dividendCountryColumns();
  }
  // Reached only for a value that is none of the enumerators; the result is an empty span.
  return {};
}

namespace {

// Less than half a grosz reads as none.
std::u16string moneyOrDash(double value, std::u16string_view currency) {
  // The absolute value is compared, so 0.004 and -0.004 both give the dash. NaN fails the
  // comparison and goes on to moneyText.
  if (std::fabs(value) < 0.005) return std::u16string(kDash);
  return moneyText(value, currency);
}

template <typename Record>
std::u16string recordCellText(const RecordTable<Record>& table, const Record& record,
                              std::size_t column, std::u16string_view currency,
                              AccountNames accounts = {}) {
  // Column numbers past the end give an empty text, so callers need no bounds check of their own.
  if (column >= table.columns.size()) return {};
  const RecordColumn<Record>& c = table.columns[column];
  switch (c.form) {
    case CellForm::Text: return record.*c.text;
    case CellForm::Count: return decimalText(record.*c.count);
    case CellForm::Money:
    case CellForm::MoneyByMagnitude: return moneyText(numberOf(c, record), currency);
    case CellForm::MoneyOrDash: return moneyOrDash(numberOf(c, record), currency);
    case CellForm::Number: return plainNumberText(numberOf(c, record), c.decimals);
    case CellForm::Date:
      // The template is also instantiated for records without a full date. The compile-time test
      // drops this return for them, since naming the absent members would not compile.
      if constexpr (DatedRecord<Record>) return formatDate(record.year, record.month, record.day);
      break;
    case CellForm::Account: {
      const std::int32_t account = record.*c.count;
      // The sign is tested before the cast to an unsigned type. With two names, places 0 and 1
      // give a name, while -1 and 2 give an empty cell; without names every account cell is empty.
      if (account >= 0 && static_cast<std::size_t>(account) < accounts.size()) {
        return accounts[static_cast<std::size_t>(account)];
      }
      break;
    }
    case CellForm::Blank: break;
  }
  return {};
}

template <typename Record>
std::u16string recordTotalText(const RecordTable<Record>& table, const std::vector<double>& totals,
                               std::size_t column, std::u16string_view currency) {
  // The title comes before the bounds checks, so it is shown even when `totals` is still empty.
  if (column == 0) return std::u16string(kTotalRowTitle);
  // `totals` may be shorter than the table when no record was added; its cells are then empty and
  // not read out of range.
  if (column >= table.columns.size() || column >= totals.size() || !table.columns[column].summed) {
    return {};
  }
  return moneyText(totals[column], currency);
}

template <typename Record>
RowKind recordRowKind(const RecordTable<Record>& table, const Record& record) {
  // The field is read straight from the record, so the kind does not depend on which columns are
  // shown.
  return rowKindOf(record.*table.decidingValue);
}

}  // namespace

// No names are passed, because a symbol's "Rachunek" is a Text column whose content
// nameSymbolAccounts has already stored in the record.
std::u16string symbolCellText(const SymbolSummary& s, std::size_t column,
                              std::u16string_view currency) {
  return recordCellText(symbolTable(), s, column, currency);
}

// `accounts` must be in the order that the trades' account places refer to, since the name is
// found by position.
std::u16string tradeCellText(const ClosedPosition& t, std::size_t column,
                             std::u16string_view currency, AccountNames accounts) {
  return recordCellText(tradeTable(), t, column, currency, accounts);
}

std::u16string cashCellText(const CashOperation& c, std::size_t column,
                            std::u16string_view currency, AccountNames accounts) {
  return recordCellText(cashTable(), c, column, currency, accounts);
}

RowKind symbolRowKind(const SymbolSummary& s) { return recordRowKind(symbolTable(), s); }
RowKind tradeRowKind(const ClosedPosition& t) { return recordRowKind(tradeTable(), t); }
RowKind cashRowKind(const CashOperation& c) { return recordRowKind(cashTable(), c); }

std::u16string openPositionCellText(const OpenPosition& p, std::size_t column,
                                    std::u16string_view currency, AccountNames accounts) {
  return recordCellText(openPositionTable(), p, column, currency, accounts);
}

RowKind openPositionRowKind(const OpenPosition& p) {
  return recordRowKind(openPositionTable(), p);
}

// Takes no names, since the tax years have no account column.
std::u16string taxYearCellText(const TaxYear& y, std::size_t column, std::u16string_view currency) {
  return recordCellText(taxYearTable(), y, column, currency);
}

RowKind taxYearRowKind(const TaxYear& y) { return recordRowKind(taxYearTable(), y); }

// `totals` is read by column number, so it must have been filled by addToColumnTotals with this
// same table.
std::u16string openPositionTotalText(const std::vector<double>& totals, std::size_t column,
                                     std::u16string_view currency) {
  return recordTotalText(openPositionTable(), totals, column, currency);
}

std::u16string taxTotalText(const std::vector<double>& totals, std::size_t column,
                            std::u16string_view currency) {
  return recordTotalText(taxYearTable(), totals, column, currency);
}

namespace {

// Marks `account` as holding the symbol at `index`; false for a place outside the names.
void markHolder(std::vector<std::vector<bool>>& holders, std::size_t index, std::int32_t account) {
  // A place outside the names is skipped silently, so such a record adds no holder and stops
  // nothing.
  if (account < 0 || index >= holders.size()) return;
  const auto place = static_cast<std::size_t>(account);
  if (place < holders[index].size()) holders[index][place] = true;
}

}  // namespace

// Works in three passes: index the symbols, mark which accounts have them, then join the marked
// names. It overwrites each symbol's `accounts` text, so it can be run again on the same report.
void nameSymbolAccounts(Report& report, AccountNames accounts) {
  // Returns before any text is cleared, so whatever the symbols already hold stays as it is.
  if (accounts.empty()) return;
  // The keys are views of the symbols' own strings, so report.symbols must not be resized or its
  // symbol texts changed while the map is in use. Below, only the separate `accounts` member is
  // written.
  std::unordered_map<std::u16string_view, std::size_t> indexOf;
  // emplace keeps the first entry, so if a symbol occurred twice, only its first row would be
  // given names.
  for (std::size_t i = 0; i < report.symbols.size(); ++i) indexOf.emplace(report.symbols[i].symbol, i);
  // One row of flags per symbol and one flag per account. A flag can be set repeatedly, so an
  // account with many trades in a symbol is still named once.
  std::vector<std::vector<bool>> holders(report.symbols.size(),
                                         std::vector<bool>(accounts.size(), false));
  for (const ClosedPosition& trade : report.trades) {
    // A trade whose symbol has no row in the report is passed over; no row is added for it.
    if (const auto found = indexOf.find(trade.symbol); found != indexOf.end()) {
      markHolder(holders, found->second, trade.account);
    }
  }
  // Cash operations count as well, so an account that only received a dividend from a symbol is
  // named too.
  for (const CashOperation& operation : report.cashOps) {
    if (const auto found = indexOf.find(operation.symbol); found != indexOf.end()) {
      markHolder(holders, found->second, operation.account);
    }
  }
  for (std::size_t i = 0; i < report.symbols.size(); ++i) {
    std::u16string& names = report.symbols[i].accounts;
    // Without this a second run would append the names to those of the first.
    names.clear();
    // Going through the accounts, not the records, gives the accounts' order. With accounts A, B
    // and C, and trades first in C and then in A, the text is "A, C".
    for (std::size_t place = 0; place < accounts.size(); ++place) {
      if (!holders[i][place]) continue;
      if (!names.empty()) names += u", ";
      names += accounts[place];
    }
  }
}
