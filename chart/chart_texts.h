#pragma once
// The chart's fixed texts (the legend's are with its layout).
#include <string>
#include <string_view>

#include "chart/chart_view.h"

inline constexpr std::u16string_view kChartTitle = u"Wyniki portfela QVM vs Inflacja (PLN)";

// kChartTitle for a PLN account; for another, with no benchmark, "Wyniki
// portfela QVM (EUR)", and with no unit either when the currency is unknown.
inline std::u16string chartTitle(const ChartView& view) {
  if (drawsInflationBenchmark(view)) return std::u16string(kChartTitle);
  if (view.currency.empty()) return u"Wyniki portfela QVM";
  return u"Wyniki portfela QVM (" + view.currency + u")";
}

// Shown when there is no file or no dated data.
inline constexpr std::u16string_view kChartNoDataHint = u"Wczytaj plik XLSX, aby zobaczyć wykres";

// Shown when the values span less than 1 zł, such as a file of zero results.
inline constexpr std::u16string_view kChartFlatDataHint =
    u"Za mało danych liczbowych do narysowania wykresu.\n"
    u"Wpisz wartość portfela i kliknij Przelicz.";
