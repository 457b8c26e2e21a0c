// One report: positions and cash operations filtered, summed by year and symbol, and the portfolio estimate.
#include "analysis/report.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "analysis/cash_types.h"
#include "analysis/tax_in_pln.h"
#include "analysis/xirr.h"
#include "text/number_order.h"

namespace {

bool passesYear(std::int32_t recordYear, std::int32_t year) { return year < 1 || recordYear == year; }

void addPosition(const ClosedPosition& position, std::int32_t& trades, double& gross,
                 double& commission, double& swap, double& net) {
  trades += 1;
  gross += position.grossPnl;
  commission += position.commission;
  swap += position.swap;
  net += position.netPnl;
}

void collectCashOperations(const Statement& statement, std::u16string_view symbolFilter,
                           std::int32_t year, Report& report) {
  if (symbolFilter.empty() && year < 1) {
    report.cashOps = statement.cashOperations;
    return;
  }
  for (const CashOperation& operation : statement.cashOperations) {
    if (!passesYear(operation.year, year)) continue;
    if (symbolFilter.empty() || containsNoCase(operation.symbol, symbolFilter) ||
        containsNoCase(operation.type, symbolFilter)) {
      report.cashOps.push_back(operation);
    }
  }
}

void sumCashOperations(Report& report) {
  double dividends = 0, withholding = 0, interestTax = 0, interest = 0;
  for (const CashOperation& operation : report.cashOps) {
    const std::u16string_view type = operation.type;
    const FundsTransfer transfer = fundsTransferOf(type);
    if (transfer == FundsTransfer::Deposit) {
      report.totalDeposits += operation.amount;
    } else if (transfer == FundsTransfer::Withdrawal) {
      report.totalWithdrawals -= operation.amount;
    } else if (isDividendType(type)) {
      dividends += operation.amount;
    } else if (containsNoCase(type, u"withholding")) {
      withholding += operation.amount;
    } else if (isInterestTaxType(type)) {
      interestTax += operation.amount;
    } else if (containsNoCase(type, u"interest")) {
      interest += operation.amount;
    }
  }
  report.dividendsNet = withholding + dividends;
  report.interestNet = interestTax + interest;
  report.netDeposited = report.totalDeposits - report.totalWithdrawals;
  for (const YearSummary& summary : report.years) report.closedPnl += summary.net;
}

void estimateOpenPositions(Report& report) {
  if (!report.filtered && report.portfolioValue > 0) {
    report.openPnl = report.portfolioValue - report.netDeposited - report.closedPnl -
                     report.dividendsNet - report.interestNet;
  }
  report.totalProfit =
      report.openPnl + report.closedPnl + report.dividendsNet + report.interestNet;
}

bool isEarlier(const ClosedPosition& a, const ClosedPosition& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

// Positions come in runs of one year, so the previous year is tried before
// the hash lookup.
struct YearLookup {
  std::unordered_map<std::int32_t, std::size_t> indexOfYear;
  std::size_t lastIndex = kNoEntry;
};

// Open addressing over the report's own symbol list: a symbol lookup runs
// once per position, and the standard map's byte hash and prime-modulo
// buckets cost more than the rest of the position's work.
struct SymbolLookup {
  std::vector<std::size_t> slots = std::vector<std::size_t>(64, kNoEntry);  // power of two
};

// The hash reads the whole symbol, four characters (one 64-bit word) at a
// time with the last word overlapping the one before it, so symbols that share
// their ends, such as long numbered ones, still spread over the slots.
std::uint64_t wordAt(std::u16string_view text, std::size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + at, sizeof word);
  return word;
}

std::uint64_t mixWord(std::uint64_t hash, std::uint64_t word) {
  hash = (hash ^ word) * 0xC4CEB9FE1A85EC53ull;
  return hash ^ (hash >> 29);
}

std::uint64_t hashSymbol(std::u16string_view text) {
  std::uint64_t hash = text.size() * 0x9E3779B97F4A7C15ull;
  if (text.size() < 4) {
    std::uint64_t word = 0;
    for (const char16_t c : text) word = (word << 16) | c;
    hash = mixWord(hash, word);
  } else {
    std::size_t at = 0;
    for (; at + 4 <= text.size(); at += 4) hash = mixWord(hash, wordAt(text, at));
    if (at < text.size()) hash = mixWord(hash, wordAt(text, text.size() - 4));
  }
  // Final mix so that the low bits, which pick the slot, depend on every input bit.
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDull;
  return hash ^ (hash >> 33);
}

// Symbols of four characters or more compare their first and last words
// first, without a call; the middle only when those agree.
bool sameText(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() < 4) return a == b;
  if (wordAt(a, 0) != wordAt(b, 0) || wordAt(a, a.size() - 4) != wordAt(b, b.size() - 4))
    return false;
  return a.size() <= 8 ||
         std::memcmp(a.data() + 4, b.data() + 4, (a.size() - 8) * sizeof(char16_t)) == 0;
}

std::size_t findSlot(const SymbolLookup& lookup, const std::vector<SymbolSummary>& symbols,
                     std::u16string_view symbol) {
  const std::size_t mask = lookup.slots.size() - 1;
  std::size_t slot = hashSymbol(symbol) & mask;
  while (lookup.slots[slot] != kNoEntry && !sameText(symbols[lookup.slots[slot]].symbol, symbol)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void growSymbolSlots(SymbolLookup& lookup, const std::vector<SymbolSummary>& symbols) {
  lookup.slots.assign(lookup.slots.size() * 2, kNoEntry);
  for (std::size_t index = 0; index < symbols.size(); ++index) {
    lookup.slots[findSlot(lookup, symbols, symbols[index].symbol)] = index;
  }
}

YearSummary& yearEntry(std::vector<YearSummary>& years, YearLookup& lookup, std::int32_t year) {
  if (lookup.lastIndex != kNoEntry && years[lookup.lastIndex].year == year) {
    return years[lookup.lastIndex];
  }
  const auto [it, inserted] = lookup.indexOfYear.try_emplace(year, years.size());
  if (inserted) {
    YearSummary summary;
    summary.year = year;
    years.push_back(summary);
  }
  lookup.lastIndex = it->second;
  return years[it->second];
}

SymbolSummary& symbolEntry(std::vector<SymbolSummary>& symbols, SymbolLookup& lookup,
                           std::u16string_view symbol) {
  std::size_t slot = findSlot(lookup, symbols, symbol);
  if (lookup.slots[slot] == kNoEntry) {
    SymbolSummary summary;
    summary.symbol = symbol;
    symbols.push_back(std::move(summary));
    lookup.slots[slot] = symbols.size() - 1;
    if (2 * symbols.size() > lookup.slots.size()) {
      growSymbolSlots(lookup, symbols);
      slot = findSlot(lookup, symbols, symbol);
    }
  }
  return symbols[lookup.slots[slot]];
}

void storeTradeDates(const ClosedPosition& first, const ClosedPosition& last, Report& report) {
  report.firstTradeYear = first.year;
  report.firstTradeMonth = first.month;
  report.firstTradeDay = first.day;
  report.lastTradeYear = last.year;
  report.lastTradeMonth = last.month;
  report.lastTradeDay = last.day;
}

bool passesSymbol(const ClosedPosition& position, std::u16string_view symbolFilter) {
  return symbolFilter.empty() || containsNoCase(position.symbol, symbolFilter);
}

// One pass over the statement's positions: each one that passes the filter
// is copied and, while it is in cache, added to its year and its symbol (each
// sum in list order) and compared for the first and last trade date.
void collectPositions(const Statement& statement, std::u16string_view symbolFilter,
                      std::int32_t year, Report& report, SymbolLookup& symbols) {
  if (symbolFilter.empty() && year < 1) report.trades.reserve(statement.closedPositions.size());
  YearLookup years;
  const ClosedPosition* first = nullptr;
  const ClosedPosition* last = nullptr;
  for (const ClosedPosition& position : statement.closedPositions) {
    if (!passesYear(position.year, year) || !passesSymbol(position, symbolFilter)) continue;
    report.trades.push_back(position);
    YearSummary& yearSummary = yearEntry(report.years, years, position.year);
    addPosition(position, yearSummary.trades, yearSummary.gross, yearSummary.commission,
                yearSummary.swap, yearSummary.net);
    if (!position.symbol.empty()) {
      SymbolSummary& symbol = symbolEntry(report.symbols, symbols, position.symbol);
      addPosition(position, symbol.trades, symbol.gross, symbol.commission, symbol.swap,
                  symbol.net);
    }
    if (first == nullptr || isEarlier(position, *first)) first = &position;
    if (last == nullptr || isEarlier(*last, position)) last = &position;
  }
  std::sort(report.years.begin(), report.years.end(),
            [](const YearSummary& a, const YearSummary& b) { return a.year < b.year; });
  if (first != nullptr) storeTradeDates(*first, *last, report);
}

// The per-symbol dividends match whole type texts, unlike the cash classification.
bool isSymbolDividendType(std::u16string_view type) {
  return type == u"DIVIDENT" || type == u"Withholding Tax";
}

void finishSymbols(Report& report, SymbolLookup& symbols) {
  for (const CashOperation& operation : report.cashOps) {
    if (operation.symbol.empty() || !isSymbolDividendType(operation.type)) continue;
    symbolEntry(report.symbols, symbols, operation.symbol).dividends += operation.amount;
  }
  for (SymbolSummary& summary : report.symbols) summary.total = summary.net + summary.dividends;
  std::sort(report.symbols.begin(), report.symbols.end(),
            [](const SymbolSummary& a, const SymbolSummary& b) {
              // A NaN total goes last; a plain > is no strict weak ordering with NaN.
              return greaterWithNanLast(std::fabs(a.total), std::fabs(b.total));
            });
}

// The yearly results of every position of the statement, ascending by year.
std::vector<YearSummary> wholeHistoryYears(const Statement& statement) {
  std::vector<YearSummary> years;
  YearLookup lookup;
  for (const ClosedPosition& position : statement.closedPositions) {
    YearSummary& summary = yearEntry(years, lookup, position.year);
    addPosition(position, summary.trades, summary.gross, summary.commission, summary.swap,
                summary.net);
  }
  std::sort(years.begin(), years.end(),
            [](const YearSummary& a, const YearSummary& b) { return a.year < b.year; });
  return years;
}

// The tax estimate of the report's trades and operations, or, with one year
// and no symbol filter, that year's as the whole history owes it; in PLN at
// the rates when there are rates.
TaxSummary estimateTax(const Statement& statement, std::u16string_view symbolFilter,
                       std::int32_t year, const RateTable* rates, const Report& report) {
  const bool wholeHistory = year >= 1 && symbolFilter.empty();
  if (rates == nullptr) {
    if (!wholeHistory) return computeTax(report.years, report.cashOps);
    // Tax is owed per account and year: earlier years' losses count.
    return computeTaxOfYear(wholeHistoryYears(statement), statement.cashOperations, year);
  }
  const PlnTaxAmounts pln =
      wholeHistory ? convertForTax(statement.closedPositions, statement.cashOperations, *rates)
                   : convertForTax(report.trades, report.cashOps, *rates);
  TaxSummary tax = wholeHistory ? computeTaxOfYear(pln.years, pln.cashOps, year, pln.withoutRate)
                                : computeTax(pln.years, pln.cashOps, pln.withoutRate);
  tax.converted = true;
  return tax;
}

void computeReportWith(const Statement& statement, double portfolioValue,
                       std::u16string_view symbolFilter, std::int32_t year,
                       const RateTable* rates, Report& report) {
  report = Report();
  report.portfolioValue = portfolioValue;
  const bool allYears = year < 1;
  report.filtered = !symbolFilter.empty() || !allYears;
  report.symbolFiltered = !symbolFilter.empty();

  // The sums are taken while filtering; with nothing filtered they stay empty,
  // as when the computation is skipped below.
  SymbolLookup symbols;
  collectPositions(statement, symbolFilter, year, report, symbols);
  collectCashOperations(statement, symbolFilter, year, report);
  if (!(report.trades.empty() && report.cashOps.empty() && isLoaded(statement))) {
    sumCashOperations(report);
    estimateOpenPositions(report);
    if (portfolioValue > 0 && !report.cashOps.empty()) {
      report.xirr = periodXirr(report.cashOps, report.lastTradeYear, report.lastTradeMonth,
                               report.lastTradeDay, portfolioValue);
    }
    finishSymbols(report, symbols);
    report.tax = estimateTax(statement, symbolFilter, year, rates, report);
    if (!allYears && portfolioValue > 0 && symbolFilter.empty()) {
      report.xirr = yearXirr(statement.cashOperations, estimatePortfolioValue(statement, year - 1),
                             portfolioValue, year);
    }
  }
  report.valid = true;
}

}  // namespace

void computeReport(const Statement& statement, double portfolioValue,
                   std::u16string_view symbolFilter, std::int32_t year, Report& report) {
  computeReportWith(statement, portfolioValue, symbolFilter, year, nullptr, report);
}

void computeReport(const Statement& statement, double portfolioValue,
                   std::u16string_view symbolFilter, std::int32_t year, const RateTable& rates,
                   Report& report) {
  computeReportWith(statement, portfolioValue, symbolFilter, year, &rates, report);
}

double estimatePortfolioValue(const Statement& statement, std::int32_t year) {
  if (year == 0 && statement.equity > 0) return statement.equity;
  const auto notAfter = [year](std::int32_t recordYear) { return year <= 0 || recordYear <= year; };
  double netDeposits = 0, income = 0, closed = 0;
  for (const CashOperation& operation : statement.cashOperations) {
    if (!notAfter(operation.year)) continue;
    const std::u16string_view type = operation.type;
    if (isDepositOrWithdrawalType(type)) {
      netDeposits += operation.amount;
    } else if (isDividendType(type) || containsNoCase(type, u"withholding") ||
               containsNoCase(type, u"interest")) {
      income += operation.amount;
    }
  }
  for (const ClosedPosition& position : statement.closedPositions) {
    if (notAfter(position.year)) closed += position.netPnl;
  }
  const double value = income + netDeposits + closed;
  return value > 0 ? value : 0.0;
}
