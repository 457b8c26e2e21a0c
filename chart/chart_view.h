#pragma once
// The chart window's state: the yearly series it draws and the figures of its info box.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_style.h"
#include "cpi/cpi_table.h"
#include "text/home_currency.h"

// The window handle's own type; windows.h completes it, window-free code only stores it.
struct HWND__;

struct ChartYear {
  std::int32_t year = 0;
  double result = 0;                  // realised net result of the year
  double cumulativeContribution = 0;  // net deposits from the first charted year on
};

struct ChartPoint {
  std::int32_t year = 0;
  double result = 0;
  double cumulativeResult = 0;
  double cumulativeContribution = 0;
  double benchmarkGain = 0;  // what inflation alone would have added to the contributions
};

struct ChartView {
  HWND__* hwnd = nullptr;
  bool dark = false;
  // Set in high contrast: the system's colours, in place of both palettes.
  std::optional<ChartPalette> highContrastPalette;
  bool hasData = false;
  std::vector<ChartYear> years;  // ascending, one per calendar year, no gaps
  std::vector<ChartPoint> points;
  std::vector<CpiEntry> cpiEntries;  // the last delivered figures; empty until then
  std::u16string cpiSource;
  double xirr = 0;  // exactly 0 means not available
  // No symbol filter: the chart covers the whole account, deposits included,
  // so its contributions and the gap to the benchmark mean something.
  bool wholeAccount = true;
  double totalProfit = 0;
  double netContribution = 0;
  double avgCpi = 0;  // geometric-mean annual inflation over the charted years
  // The account's currency code: amounts carry it in place of "zł" when it is
  // not PLN, and none when it is unknown (empty); for either the inflation
  // benchmark, a PLN comparison, is not drawn.
  std::u16string currency{kHomeCurrency};
};

// The benchmark is drawn for a PLN account only.
inline bool drawsInflationBenchmark(const ChartView& view) { return isHomeCurrency(view.currency); }
