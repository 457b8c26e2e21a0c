// Builds the console's report page and writes it.
#include "app/html_report_file.h"

#include <ctime>
#include <string>

#include "chart/chart_data.h"
#include "text/replace_file.h"
#include "ui/decisions/status_text.h"
#include "ui/tables/html_report.h"

namespace {

// "03.01.2027 21:30" in the local time.
std::u16string localTimeNow() {
  // When the conversion to local time fails, the returned text is empty and the page is still
  // written.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &now) != 0) return {};
#else
  if (localtime_r(&now, &local) == nullptr) return {};
#endif
  // tm_year counts from 1900 and tm_mon from 0: 127 and 0 become 2027 and 1.
  return reportTimeText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min);
}

}  // namespace

bool writeHtmlReportFile(const std::filesystem::path& file, const Statement& statement,
                         const Report& report, const std::vector<std::u16string>& inputPaths) {
  ChartView chart;
  chart.currency = statement.currency;
  setChartData(chart, report);
  HtmlReportInput input;
  // The input only points at the statement, the report and the local chart, so all three must live
  // until buildHtmlReport returns.
  input.statement = &statement;
  input.report = &report;
  input.chart = &chart;
  for (const std::u16string& path : inputPaths) input.files.emplace_back(fileNameOfPath(path));
  input.accounts = {reportAccountText(statement)};
  input.madeAt = localTimeNow();
  // The page is complete in memory before the target is touched.
  return replaceFileContents(file, buildHtmlReport(input));
}
