// Builds the console's report page and writes it.
#include "app/html_report_file.h"

#include <ctime>
#include <string>

#include "chart/chart_data.h"
#include "text/decimal_text.h"
#include "text/format.h"
#include "text/replace_file.h"
#include "ui/tables/html_report.h"

namespace {

std::u16string twoDigits(int value) {
  std::u16string text = decimalText(value);
  return text.size() < 2 ? u"0" + text : text;
}

// "03.01.2027 21:30" in the local time.
std::u16string localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &now) != 0) return {};
#else
  if (localtime_r(&now, &local) == nullptr) return {};
#endif
  return formatDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + u" " +
         twoDigits(local.tm_hour) + u":" + twoDigits(local.tm_min);
}

// The file's name without its folders.
std::u16string_view fileNameOf(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string accountText(const Statement& statement) {
  if (statement.currency.empty()) return u"waluta nieznana";
  return u"rachunek w " + statement.currency;
}

}  // namespace

bool writeHtmlReportFile(const std::filesystem::path& file, const Statement& statement,
                         const Report& report, std::u16string_view inputPath) {
  ChartView chart;
  chart.currency = statement.currency;
  setChartData(chart, report);
  HtmlReportInput input;
  input.statement = &statement;
  input.report = &report;
  input.chart = &chart;
  input.files = {std::u16string(fileNameOf(inputPath))};
  input.accounts = {accountText(statement)};
  input.madeAt = localTimeNow();
  return replaceFileContents(file, buildHtmlReport(input));
}
