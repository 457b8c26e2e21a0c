#pragma once
// The chart's fixed texts (the legend's are with its layout).
#include <string_view>

inline constexpr std::u16string_view kChartTitle = u"Wyniki portfela QVM vs Inflacja (PLN)";

// Shown when there is no file or no dated data.
inline constexpr std::u16string_view kChartNoDataHint = u"Wczytaj plik XLSX, aby zobaczyć wykres";

// Shown when the values span less than 1 zł, such as a file of zero results.
inline constexpr std::u16string_view kChartFlatDataHint =
    u"Za mało danych liczbowych do narysowania wykresu.\n"
    u"Wpisz wartość portfela i kliknij Przelicz.";
