#pragma once
// Yearly inflation figures: one year's rate, the result of an update and the built-in table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct CpiEntry {
  std::int32_t year = 0;
  double rate = 0;  // a fraction: 0.144 is 14.4 %, deflation is negative
};

// The years a figure may belong to, both inclusive, wherever it comes from.
inline constexpr std::int32_t kFirstCpiYear = 2000;
inline constexpr std::int32_t kLastCpiYear = 2100;
// The web answer's index bounds, 80 and 150 with the previous year = 100, as
// rates; both exclusive. Figures outside cannot be a year's inflation, from
// the web or from the cache.
inline constexpr double kLowestCpiRate = -0.2;
inline constexpr double kHighestCpiRate = 0.5;

// Made on the heap by the update thread and owned by whoever receives it.
struct CpiTable {
  bool hasData = false;   // entries came from the cache or the web
  std::u16string source;  // the label shown after "Źródło CPI:"
  std::vector<CpiEntry> entries;
};

// The last year of the built-in table, also the number in its source label.
inline constexpr std::int32_t kBuiltInCpiLastYear = 2025;

inline constexpr std::array<CpiEntry, 21> kBuiltInCpi = {{
    {2005, 0.021}, {2006, 0.010},  {2007, 0.025},
    {2008, 0.042}, {2009, 0.035},  {2010, 0.026},
    {2011, 0.043}, {2012, 0.037},  {2013, 0.009},
    {2014, 0.000}, {2015, -0.009}, {2016, -0.006},
    {2017, 0.020}, {2018, 0.016},  {2019, 0.023},
    {2020, 0.034}, {2021, 0.051},  {2022, 0.144},
    {2023, 0.114}, {2024, 0.036},  {kBuiltInCpiLastYear, 0.050},
}};

// Whether a delivered table brings figures that replace the built-in ones.
inline bool cpiTableHasFigures(const CpiTable& table) {
  return table.hasData && !table.entries.empty();
}

// The largest year among the entries, 0 when there are none.
std::int32_t largestCpiYear(const std::vector<CpiEntry>& entries);

// Appends every built-in row whose year the entries lack, then orders all by
// year. The order is stable, so of two rows with one year the earlier stays first.
void completeWithBuiltInCpi(std::vector<CpiEntry>& entries);
