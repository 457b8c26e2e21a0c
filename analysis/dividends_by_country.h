#pragma once
// Dividends per year and country: the tax withheld abroad, the part creditable in Poland and the
// top-up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "statement/records.h"

// The country of a symbol whose suffix names none.
inline constexpr std::u16string_view kOtherCountry = u"inny";

// The Polish name of the country that the symbol's suffix after its last dot
// names (".US" USA, ".DE" Niemcy, any letter case), or kOtherCountry.
std::u16string_view countryOfSymbol(std::u16string_view symbol);

struct CountryDividends {
  std::int32_t year = 0;
  std::u16string country;
  double gross = 0;         // dividends before tax
  double withheld = 0;      // tax withheld abroad, as a positive number
  double rateWithheld = 0;  // withheld ÷ gross; 0 without a positive gross
  double creditable = 0;    // the withheld part credited in Poland: at most 19 % of the gross
  double topUp = 0;         // max(19 % × gross − withheld, 0), owed in Poland
  std::u16string note;      // why part of the withholding is not credited; empty when all is
};

// One row per year and country that has a dividend or a withholding, ascending
// by year, the countries in the suffix table's order with kOtherCountry last.
// A dividend and its withholding meet by the country of their symbols and the
// year of their dates; the operation types are told apart as the tax estimate
// tells them (isDividendType, "withholding").
std::vector<CountryDividends> dividendsByCountry(const std::vector<CashOperation>& cashOps);

// A rate as the table and its notes write it: in percent, at most two
// decimals, a decimal comma, no plus sign ("30", "26,38"): the cents of many
// small withholdings move a rate by less than that ("14,999" is "15").
std::u16string withholdingRateText(double rate);

// The note of a rate withheld in a country, as the dividend table shows it.
std::u16string withholdingNote(std::u16string_view country, double gross, double withheld);
