#pragma once
// The report to keep and print: one self-contained HTML page of the figures the window shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report.h"
#include "chart/chart_view.h"
#include "statement/records.h"

// What the page is made of. The report, the chart and the statement are the
// caller's and must outlive the call.
struct HtmlReportInput {
  const Statement* statement = nullptr;  // for the open positions and the account's currency
  const Report* report = nullptr;        // computed for `year` and `symbolFilter`
  const ChartView* chart = nullptr;      // its data set from `report` (setChartData)
  std::vector<std::u16string> files;     // the workbooks, as the user names them
  std::vector<std::u16string> accounts;  // one text per account
  std::int32_t year = 0;                 // < 1: the whole history
  std::u16string symbolFilter;
  std::u16string madeAt;  // when the report was made, as shown ("03.01.2027 21:30")
};

// The section titles, in page order.
inline constexpr std::u16string_view kHtmlReportSections[] = {
    u"Podsumowanie", u"Wyniki roczne",   u"Podatek PL", u"Dywidendy wg kraju",
    u"Symbole",      u"Otwarte pozycje", u"Wykres",     u"Zastrze\u017cenie",
};

// The header's text of an account known by its currency: "rachunek w EUR".
std::u16string reportAccountText(const Statement& statement);

// The header's time the page was made: "03.01.2027 21:30".
std::u16string reportTimeText(int year, int month, int day, int hour, int minute);

// The whole page in UTF-8: no script and no outside resource (the chart is
// inline SVG, the styles are in the page), every text of the workbook escaped,
// a print stylesheet for A4 with page numbers. Cell texts and number forms are
// the window's tables' own.
std::string buildHtmlReport(const HtmlReportInput& input);
