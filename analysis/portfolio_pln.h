#pragma once
// A portfolio's records in PLN: the accounts in other currencies converted at the NBP rates, those without left out.
#include <optional>
#include <string>
#include <vector>

#include "analysis/exchange_rate.h"
#include "statement/export_set.h"
#include "statement/records.h"

// The table A rates of one currency, as an account in it needs them.
struct CurrencyRates {
  std::u16string code;  // upper case
  RateTable table;
};

enum class LeftOutReason { NoRates, UnknownCurrency };

struct LeftOutAccount {
  std::u16string name;
  std::u16string currency;  // the code, or the unrecognised text as written
  LeftOutReason reason = LeftOutReason::NoRates;
};

struct PlnPortfolio {
  // The records of the accounts that count, every amount in PLN: an account
  // in another currency has each amount at the mid rate of the last
  // publication before its day (midRateBefore, as the tax rules take it),
  // Balance and Equity at the last one up to its export date. Several
  // accounts: their records ordered by date as combinedStatement orders
  // them, Equity the sum of the accounts' estimates (estimatePortfolioValue),
  // so that the portfolio's value defaults to it. One account in PLN: its
  // statement as it is.
  Statement statement;
  std::vector<LeftOutAccount> leftOut;  // in the portfolio's order
  bool converted = false;               // an account's amounts were converted
};

// An account whose currency is not PLN counts only when every amount it has
// finds a rate; otherwise it is left out whole, never half counted.
PlnPortfolio portfolioInPln(const Portfolio& portfolio, const std::vector<CurrencyRates>& rates);

// The first and the last day whose rate converting the account reads: its
// records' dates and the day after its export date (for Balance and Equity),
// as planNbpRequests takes an account's dates; nothing when it has no record.
std::optional<DateRange> datesToConvertToPln(const Statement& account);

// "Uwaga: rachunek 87654321 (EUR) pominięty w sumach i podatku — brak kursów NBP."
// one line per account left out, each ending in `lineEnd`; empty when none is.
std::u16string leftOutAccountsText(const std::vector<LeftOutAccount>& leftOut, std::u16string_view lineEnd);
