// The whole path a dropped file takes: bytes -> loadStatement -> computeReport.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/report.h"
#include "chart/chart_data.h"
#include "fuzz/split_parts.h"
#include "statement/import.h"
#include "support/statement_readings.h"
#include "support/xlsx_builder.h"
#include "ui/tables/html_report.h"
#include "ui/tables/open_position_table.h"
#include "ui/tables/summary_open_positions.h"
#include "ui/tables/table_builders.h"

// An input that starts like a ZIP archive is taken as the workbook file; any other is split at
// "\0\0" into the shared strings, the two history sheets and the open-position sheet, stored in an
// archive under a fixed sheet list, so the mutations reach the column mapping, the dates and the
// amounts directly. The open positions then go through the window's table rows, and the report
// through the report page.

namespace {

constexpr std::string_view kWorkbook =
    "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"CLOSED POSITION HISTORY\" sheetId=\"1\" r:id=\"rId1\"/>"
    "<sheet name=\"CASH OPERATION HISTORY\" sheetId=\"2\" r:id=\"rId2\"/>"
    "<sheet name=\"OPEN POSITION 31122025\" sheetId=\"3\" r:id=\"rId3\"/>"
    "</sheets></workbook>";
constexpr std::string_view kRelationships =
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/>"
    "<Relationship Id=\"rId3\" Target=\"worksheets/sheet3.xml\"/></Relationships>";

std::vector<std::uint8_t> archiveFromParts(std::string_view text) {
  static const char* const kNames[] = {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml",
                                       "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"};
  std::vector<ZipMember> members = {{"xl/workbook.xml", std::string(kWorkbook)},
                                    {"xl/_rels/workbook.xml.rels", std::string(kRelationships)}};
  const std::vector<std::string> parts = splitParts(text, 4);
  for (std::size_t i = 0; i < parts.size(); ++i) members.push_back({kNames[i], parts[i]});
  return buildStoredZip(members);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (!looksLikeArchive(data, size)) {
    bytes = archiveFromParts(std::string_view(reinterpret_cast<const char*>(data), size));
  }
  // The streamed rows and the rows of the whole tables, through the same row
  // handlers, must give the same statement to the last field and bit.
  const Statement statement = loadStatement(bytes);
  const Statement tables = loadStatement(std::move(bytes), fromWholeTables());
  if (describeStatement(statement) != describeStatement(tables)) __builtin_trap();
  if (!isLoaded(statement)) return 0;
  Report report;
  computeReport(statement, estimatePortfolioValue(statement, 0), u"", 0, report);
  // One year and one symbol, as the window's filters would choose them.
  if (!statement.closedPositions.empty()) {
    const ClosedPosition& first = statement.closedPositions.front();
    computeReport(statement, estimatePortfolioValue(statement, first.year), first.symbol,
                  first.year, report);
  }
  // As the window shows them: indices from their base order, each column's sort.
  const std::vector<std::size_t> base = openPositionBaseOrder(statement.openPositions);
  OpenPositionView view;
  for (std::int32_t column = 0; column < 11; ++column) {
    view = viewOpenPositions(statement, base, u"", {column, column % 2 == 0});
    buildOpenPositionRows(statement.openPositions, view, statement.currency);
  }
  buildSummaryRows(report, statement.currency, statedOpenPnl(statement.openPositionsRead, view));
  ChartView chart;
  chart.currency = statement.currency;
  setChartData(chart, report);
  HtmlReportInput page;
  page.statement = &statement;
  page.report = &report;
  page.chart = &chart;
  // The report of the first position's year and symbol, when there is one.
  if (!statement.closedPositions.empty()) {
    page.year = statement.closedPositions.front().year;
    page.symbolFilter = statement.closedPositions.front().symbol;
  }
  if (buildHtmlReport(page).find("<script") != std::string::npos) __builtin_trap();
  return 0;
}
