#pragma once
// The figures and the two text lines of the chart's information box.
#include <string>
#include <string_view>

#include "chart/chart_view.h"

struct ChartSummary {
  bool hasXirr = false;  // an XIRR of 0 is none: it and the two figures from it are not shown
  double xirrPercent = 0;
  double realRatePercent = 0;  // the XIRR above the average inflation, per year
  double alphaPoints = 0;      // XIRR minus average inflation, in percentage points
  double avgCpiPercent = 0;
  double gap = 0;  // final cumulative result minus final benchmark gain; 0 without points
};

ChartSummary chartSummary(const ChartView& view);

// "XIRR: …%     Realna stopa: …%/rok     Alfa vs CPI: … pp     Śr. CPI: …%/rok     Źródło CPI: …";
// without an XIRR "XIRR: —     Realna stopa: —     Alfa vs CPI: —     Śr. CPI: …";
// for an account not in PLN, whose benchmark is not drawn, "XIRR: …" and
// kNoBenchmarkText.
std::u16string chartInfoLine1(const ChartView& view);

inline constexpr std::u16string_view kNoBenchmarkText =
    u"Por\u00f3wnanie z inflacj\u0105 tylko dla rachunku w PLN";

// "Zysk łączny: …     Wkład netto: …     Powyżej inflacji: …" (or "Poniżej
// inflacji"); when the chart does not cover the whole account only "Zysk łączny: …";
// without the benchmark no gap to it. Money in the view's currency.
std::u16string chartInfoLine2(const ChartView& view);
