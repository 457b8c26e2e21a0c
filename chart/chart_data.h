#pragma once
// The chart's yearly series: built from a report and the inflation figures.
#include <string>
#include <vector>

#include "analysis/report.h"
#include "chart/chart_view.h"
#include "cpi/cpi_table.h"

// For a year that neither the delivered figures nor the built-in table know.
inline constexpr double kFallbackCpiRate = 0.025;

// Rebuilds the years from the report (its span widened by the dated cash
// operations) and the points; copies the report's summary figures. The caller
// invalidates the chart window afterwards.
void setChartData(ChartView& view, const Report& report);

// Rebuilds the points and the average inflation from the years and the CPI figures.
void computeBenchmark(ChartView& view);

// The first delivered figure for the year, else the built-in one, else the fallback.
double lookupCpiRate(const ChartView& view, std::int32_t year);

// Takes the figures of a CPI update and recomputes the points when there are
// years. True when the chart window needs repainting.
bool takeCpiFigures(ChartView& view, std::vector<CpiEntry> entries, std::u16string source);

// After a failed load: no years, no points, nothing to draw.
void clearChartData(ChartView& view);
