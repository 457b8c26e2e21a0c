#include "analysis/report.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "analysis/xirr.h"

namespace {

char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

bool passesYear(std::int32_t recordYear, std::int32_t year) { return year < 1 || recordYear == year; }

bool isDepositOrWithdrawal(std::u16string_view type) {
  return containsNoCase(type, u"deposit") || containsNoCase(type, u"withdrawal");
}

void addPosition(const ClosedPosition& position, std::int32_t& trades, double& gross,
                 double& commission, double& swap, double& net) {
  trades += 1;
  gross += position.grossPnl;
  commission += position.commission;
  swap += position.swap;
  net += position.netPnl;
}

void filterRecords(const Statement& statement, std::u16string_view symbolFilter,
                   std::int32_t year, Report& report) {
  for (const ClosedPosition& position : statement.closedPositions) {
    if (!passesYear(position.year, year)) continue;
    if (symbolFilter.empty() || containsNoCase(position.symbol, symbolFilter)) {
      report.trades.push_back(position);
    }
  }
  for (const CashOperation& operation : statement.cashOperations) {
    if (!passesYear(operation.year, year)) continue;
    if (symbolFilter.empty() || containsNoCase(operation.symbol, symbolFilter) ||
        containsNoCase(operation.type, symbolFilter)) {
      report.cashOps.push_back(operation);
    }
  }
}

void sumYears(Report& report) {
  std::unordered_map<std::int32_t, std::size_t> indexOfYear;
  for (const ClosedPosition& position : report.trades) {
    const auto [it, inserted] = indexOfYear.try_emplace(position.year, report.years.size());
    if (inserted) {
      YearSummary summary;
      summary.year = position.year;
      report.years.push_back(summary);
    }
    YearSummary& summary = report.years[it->second];
    addPosition(position, summary.trades, summary.gross, summary.commission, summary.swap,
                summary.net);
  }
  std::sort(report.years.begin(), report.years.end(),
            [](const YearSummary& a, const YearSummary& b) { return a.year < b.year; });
}

void sumCashOperations(Report& report) {
  double dividends = 0, withholding = 0, interestTax = 0, interest = 0;
  for (const CashOperation& operation : report.cashOps) {
    const std::u16string_view type = operation.type;
    if (containsNoCase(type, u"deposit")) {
      report.totalDeposits += operation.amount;
    } else if (containsNoCase(type, u"withdrawal")) {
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

void findTradeDates(Report& report) {
  if (report.trades.empty()) return;
  const ClosedPosition* first = &report.trades.front();
  const ClosedPosition* last = first;
  for (const ClosedPosition& position : report.trades) {
    if (isEarlier(position, *first)) first = &position;
    if (isEarlier(*last, position)) last = &position;
  }
  report.firstTradeYear = first->year;
  report.firstTradeMonth = first->month;
  report.firstTradeDay = first->day;
  report.lastTradeYear = last->year;
  report.lastTradeMonth = last->month;
  report.lastTradeDay = last->day;
}

// The per-symbol dividends match whole type texts, unlike the cash classification.
bool isSymbolDividendType(std::u16string_view type) {
  return type == u"DIVIDENT" || type == u"Withholding Tax";
}

void sumSymbols(Report& report) {
  std::unordered_map<std::u16string_view, std::size_t> indexOfSymbol;
  auto entryFor = [&](const std::u16string& symbol) -> SymbolSummary& {
    const auto [it, inserted] = indexOfSymbol.try_emplace(symbol, report.symbols.size());
    if (inserted) {
      SymbolSummary summary;
      summary.symbol = symbol;
      report.symbols.push_back(std::move(summary));
    }
    return report.symbols[it->second];
  };
  for (const ClosedPosition& position : report.trades) {
    if (position.symbol.empty()) continue;
    SymbolSummary& summary = entryFor(position.symbol);
    addPosition(position, summary.trades, summary.gross, summary.commission, summary.swap,
                summary.net);
  }
  for (const CashOperation& operation : report.cashOps) {
    if (operation.symbol.empty() || !isSymbolDividendType(operation.type)) continue;
    entryFor(operation.symbol).dividends += operation.amount;
  }
  for (SymbolSummary& summary : report.symbols) summary.total = summary.net + summary.dividends;
  std::sort(report.symbols.begin(), report.symbols.end(),
            [](const SymbolSummary& a, const SymbolSummary& b) {
              return std::fabs(a.total) > std::fabs(b.total);
            });
}

}  // namespace

bool containsNoCase(std::u16string_view text, std::u16string_view pattern) {
  if (pattern.size() > text.size()) return false;
  const std::size_t lastStart = text.size() - pattern.size();
  for (std::size_t start = 0; start <= lastStart; ++start) {
    std::size_t i = 0;
    while (i < pattern.size() && foldAscii(text[start + i]) == foldAscii(pattern[i])) ++i;
    if (i == pattern.size()) return true;
  }
  return false;
}

bool isDividendType(std::u16string_view type) {
  return containsNoCase(type, u"divident") || containsNoCase(type, u"dividend");
}

bool isInterestTaxType(std::u16string_view type) {
  return containsNoCase(type, u"interest") && containsNoCase(type, u"tax");
}

void computeReport(const Statement& statement, double portfolioValue,
                   std::u16string_view symbolFilter, std::int32_t year, Report& report) {
  report = Report();
  report.portfolioValue = portfolioValue;
  const bool allYears = year < 1;
  report.filtered = !symbolFilter.empty() || !allYears;

  filterRecords(statement, symbolFilter, year, report);
  if (!(report.trades.empty() && report.cashOps.empty() && statement.ok)) {
    sumYears(report);
    sumCashOperations(report);
    estimateOpenPositions(report);
    findTradeDates(report);
    if (portfolioValue > 0 && !report.cashOps.empty()) {
      report.xirr = periodXirr(report.cashOps, report.lastTradeYear, report.lastTradeMonth,
                               report.lastTradeDay, portfolioValue);
    }
    sumSymbols(report);
    report.tax = computeTax(report.years, report.cashOps);
    if (!allYears && portfolioValue > 0 && symbolFilter.empty()) {
      report.xirr = yearXirr(statement.cashOperations, estimatePortfolioValue(statement, year - 1),
                             portfolioValue, year);
    }
  }
  report.valid = true;
}

double estimatePortfolioValue(const Statement& statement, std::int32_t year) {
  if (year == 0 && statement.equity > 0) return statement.equity;
  const auto notAfter = [year](std::int32_t recordYear) { return year <= 0 || recordYear <= year; };
  double netDeposits = 0, income = 0, closed = 0;
  for (const CashOperation& operation : statement.cashOperations) {
    if (!notAfter(operation.year)) continue;
    const std::u16string_view type = operation.type;
    if (isDepositOrWithdrawal(type)) {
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
