// Writes the report page: its header, the tables as the window builds them, the chart's SVG, the
// disclaimer.
#include "ui/tables/html_report.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_svg.h"
#include "text/decimal_text.h"
#include "text/format.h"
#include "text/home_currency.h"
#include "text/markup_text.h"
#include "text/version.h"
#include "ui/tables/dividend_country_table.h"
#include "ui/tables/open_position_table.h"
#include "ui/tables/sort_order.h"
#include "ui/tables/sorted_table.h"
#include "ui/tables/summary_open_positions.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/tax_in_pln_texts.h"

namespace {

// Builds the whole page in one string that grows from top to bottom: buildHtmlReport writes the
// head, then one helper after another adds its section. Texts go through append, which makes them
// fit for markup, while tags, styles and the chart's SVG are added as they are. Section titles are
// taken by index from kHtmlReportSections, so the indices and the order of the calls must stay in
// step with that list. Tables meet in addTable, which asks two functions for each cell and row
// kind and so serves ready-made rows and cells worked out on demand alike.
constexpr std::u16string_view kDash = u"\u2014";
// The size the chart is drawn for, not its size on paper: the style sheet sets the svg to the full
// width of the page.
constexpr int kChartWidth = 900;
constexpr int kChartHeight = 480;

// The README's disclaimer, word for word (its file name as plain text).
constexpr std::u16string_view kDisclaimer =
    u"Every figure tavren shows is computed from the broker's export alone. The tax figure "
    u"in particular is an estimate meant to help you plan: it is not tax advice, and it does "
    u"not replace your tax return or the broker's official tax documents. Check the figures, "
    u"and ask a tax adviser when in doubt. tavren is provided as is, without warranty (see "
    u"LICENSE).";

// Light colours; a row's kind is its class. Each section moves to the next
// page when it does not fit on this one (a longer one breaks between rows),
// and the table's titles repeat on every page it covers.
constexpr std::string_view kStyle = R"(
body { font-family: 'Segoe UI', Arial, sans-serif; font-size: 10pt; color: #1e1e1e;
       background: #ffffff; margin: 16px; }
h1 { font-size: 16pt; margin: 0 0 8px; }
h2 { font-size: 12.5pt; margin: 18px 0 6px; border-bottom: 1px solid #c8c8c8;
     break-after: avoid; }
table { border-collapse: collapse; font-size: 8.5pt; }
th, td { padding: 2px 6px; border-bottom: 1px solid #e4e4e4; vertical-align: top; }
th { background: #f0f0f0; text-align: left; }
td.r, th.r { text-align: right; white-space: nowrap; }
tr { break-inside: avoid; }
thead { display: table-header-group; }
tr.e td { font-weight: bold; background: #f6f6f6; }
tr.g td { color: #107c10; }
tr.l td { color: #c42b1c; }
dl.head { display: grid; grid-template-columns: max-content auto; gap: 2px 12px; margin: 0; }
dl.head dt { font-weight: bold; }
dl.head dd { margin: 0; }
section { break-inside: avoid-page; }
svg { width: 100%; height: auto; border: 1px solid #e4e4e4; }
p.note { color: #555555; font-size: 8.5pt; }
@page { size: A4; margin: 14mm 12mm 16mm 12mm;
        @bottom-center { content: "Strona " counter(page) " z " counter(pages);
                         font-family: 'Segoe UI', Arial, sans-serif; font-size: 8pt;
                         color: #555555; } }
@media print { body { margin: 0; } }
)";

// The way for any UTF-16 text into the page. A tag sent through here would show up as text, and a
// workbook's text added to the string directly would be read as markup.
void append(std::string& out, std::u16string_view text) { out += markupText(text); }

// The letters are the class names in kStyle and must change together with them. "p" has no rule
// for rows there, so a plain row keeps the default look.
const char* rowClass(RowKind kind) {
  switch (kind) {
    case RowKind::Emphasis: return "e";
    case RowKind::Gain: return "g";
    case RowKind::Loss: return "l";
    case RowKind::Plain: break;
  }
  return "p";
}

// The columns a page shows: those with a title (the tax table's filler has none).
std::vector<std::size_t> titledColumns(std::span<const ColumnSpec> columns) {
  // Keeps the original column numbers, not a new count: if only column 2 of four has no title, the
  // result is 0, 1, 3. The cell functions can then be called with the numbers they know.
  std::vector<std::size_t> shown;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    if (!columns[column].title.empty()) shown.push_back(column);
  }
  return shown;
}

// Leaves the table's body open; addTable writes the rows and closes it. The titles stand in a
// thead of their own because that is the part a browser repeats on each printed page.
void beginTable(std::string& out, std::span<const ColumnSpec> columns,
                const std::vector<std::size_t>& shown) {
  out += "<table>\n<thead><tr>";
  for (const std::size_t column : shown) {
    out += columns[column].align == ColumnAlign::Right ? "<th class=\"r\">" : "<th>";
    append(out, columns[column].title);
    out += "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
}

// A table of rows that a function gives cell by cell.
template <typename CellOf, typename KindOf>
void addTable(std::string& out, std::span<const ColumnSpec> columns, std::size_t rows,
              const CellOf& cellOf, const KindOf& kindOf) {
  // Titles and cells walk the same list, so a column left out of the head is left out of the rows
  // too and nothing shifts sideways.
  const std::vector<std::size_t> shown = titledColumns(columns);
  beginTable(out, columns, shown);
  for (std::size_t row = 0; row < rows; ++row) {
    out += "<tr class=\"";
    out += rowClass(kindOf(row));
    out += "\">";
    for (const std::size_t column : shown) {
      out += columns[column].align == ColumnAlign::Right ? "<td class=\"r\">" : "<td class=\"n\">";
      // A string returned by value lives until append has finished, so a cell function may build
      // its text on the spot.
      append(out, cellOf(row, column));
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
}

// Adapts rows that are already formatted to the cell-by-cell form. The lambdas hold the rows by
// reference, which is enough because addTable has finished with them when it returns.
void addRowsTable(std::string& out, std::span<const ColumnSpec> columns, const TableRows& rows) {
  addTable(
      out, columns, rowCount(rows),
      [&rows](std::size_t row, std::size_t column) {
        return std::u16string(cellText(rows, row, column));
      },
      [&rows](std::size_t row) { return rowKind(rows, row); });
}

// Each call needs its endSection, as the style sheet keeps a section together on a page where it
// fits.
void beginSection(std::string& out, std::u16string_view title) {
  out += "<section>\n<h2>";
  append(out, title);
  out += "</h2>\n";
}

void endSection(std::string& out) { out += "</section>\n"; }

void addNote(std::string& out, std::u16string_view text) {
  out += "<p class=\"note\">";
  append(out, text);
  out += "</p>\n";
}

// The separator depends on what has been written so far, so an empty first text leaves no leading
// comma. An empty list, or one of a single empty text, becomes the dash.
std::u16string joined(const std::vector<std::u16string>& texts) {
  std::u16string out;
  for (const std::u16string& text : texts) {
    if (!out.empty()) out += u", ";
    out += text;
  }
  return out.empty() ? std::u16string(kDash) : out;
}

std::u16string periodText(const Report& report) {
  // Year 0 stands for a report without a closed trade, in which case there are no dates to format.
  if (report.firstTradeYear == 0) return std::u16string(kDash);
  return formatDate(report.firstTradeYear, report.firstTradeMonth, report.firstTradeDay) +
         u" \u2013 " + formatDate(report.lastTradeYear, report.lastTradeMonth, report.lastTradeDay);
}

// Writes the dt and dd as a pair, because the header's grid has two columns and a missing half
// would shift the lines after it.
void addHeadLine(std::string& out, std::u16string_view label, std::u16string_view value) {
  out += "<dt>";
  append(out, label);
  out += "</dt><dd>";
  append(out, value);
  out += "</dd>\n";
}

void addHeader(std::string& out, const HtmlReportInput& input) {
  out += "<header>\n<h1>Raport portfela QVM</h1>\n<dl class=\"head\">\n";
  addHeadLine(out, u"Pliki", joined(input.files));
  addHeadLine(out, u"Rachunki", joined(input.accounts));
  addHeadLine(out, u"Okres", periodText(*input.report));
  // Any year below 1 means the whole history, the same rule as in HtmlReportInput.
  addHeadLine(out, u"Rok", input.year < 1 ? u"Ca\u0142a historia" : decimalText(input.year));
  addHeadLine(out, u"Filtr symbolu",
              input.symbolFilter.empty() ? kDash : std::u16string_view(input.symbolFilter));
  addHeadLine(out, u"Sporz\u0105dzono", input.madeAt);
  addHeadLine(out, u"Wersja programu", u"tavren " + std::u16string(kVersion));
  out += "</dl>\n</header>\n";
}

// addTable reads only the title and the alignment, so the zeros here and in kYearColumns have no
// effect on the page.
constexpr ColumnSpec kSummaryColumns[] = {{u"Pozycja", 0, ColumnAlign::Left},
                                          {u"Warto\u015b\u0107", 0, ColumnAlign::Right}};

constexpr ColumnSpec kYearColumns[] = {
    {u"Rok", 0, ColumnAlign::Left},         {u"Transakcji", 0, ColumnAlign::Right},
    {u"P/L brutto", 0, ColumnAlign::Right}, {u"Prowizja", 0, ColumnAlign::Right},
    {u"Swap", 0, ColumnAlign::Right},       {u"P/L netto", 0, ColumnAlign::Right},
};

// The case numbers are positions in kYearColumns; reordering that list without this switch would
// put amounts under the wrong titles. The default is the last column, the net result.
std::u16string yearCell(const YearSummary& year, std::size_t column, std::u16string_view currency) {
  switch (column) {
    case 0: return decimalText(year.year);
    case 1: return decimalText(year.trades);
    case 2: return moneyText(year.gross, currency);
    case 3: return moneyText(year.commission, currency);
    case 4: return moneyText(year.swap, currency);
    default: return moneyText(year.net, currency);
  }
}

void addYears(std::string& out, const Report& report, std::u16string_view currency) {
  beginSection(out, kHtmlReportSections[1]);
  addTable(
      out, kYearColumns, report.years.size(),
      [&](std::size_t row, std::size_t column) {
        return yearCell(report.years[row], column, currency);
      },
      [&](std::size_t row) { return rowKindOf(report.years[row].net); });
  // The row's kind above comes from the net result, not the gross one: a year with a gross of 20
  // and costs of -25 is judged as -5.
  endSection(out);
}

// Writes two sections, the yearly tax and the dividends by country. Both tables get the account's
// currency and the same report, whose converted flag decides whether the dividend table uses PLN
// instead.
void addTax(std::string& out, const Report& report, std::u16string_view currency) {
  beginSection(out, kHtmlReportSections[2]);
  // Only an account in another currency without conversion gets this note; it comes before the
  // table so that the reader meets the reason ahead of the missing figures.
  if (!isHomeCurrency(currency) && !report.tax.converted) addNote(out, kForeignCurrencyTaxNote);
  // The window's line above its tax table: how the amounts came to be in PLN.
  if (const std::u16string converted = taxNoteText(report.tax); !converted.empty()) addNote(out, converted);
  addRowsTable(out, tableColumns(TableId::Tax), buildTaxRows(report, currency));
  // With a symbol filter the yearly figures cover only part of the account, while the tax is due
  // on all of it, so the page has to say so.
  if (report.symbolFiltered) {
    addNote(out,
            u"Szacunek obejmuje tylko transakcje wybrane filtrem symbolu; podatek "
            u"nale\u017cy si\u0119 od ca\u0142ego rachunku.");
  }
  endSection(out);
  beginSection(out, kHtmlReportSections[3]);
  // Without entries a sentence replaces the table, which would otherwise be a row of titles with
  // nothing below.
  if (report.tax.dividendCountries.empty()) {
    addNote(out, u"Brak dywidend w latach szacunku.");
  } else {
    addRowsTable(out, dividendCountryColumns(), buildDividendCountryRows(report, currency));
  }
  endSection(out);
}

void addSymbols(std::string& out, const Report& report, std::u16string_view currency) {
  beginSection(out, kHtmlReportSections[4]);
  // Uses the fixed initial order: the input carries no sort state, so the page does not follow a
  // sort picked in the window.
  const SortedTable rows = sortTable(report, TableId::Symbols, kInitialSymbolSort);
  addTable(
      out, tableColumns(TableId::Symbols), rowCount(rows),
      [&](std::size_t row, std::size_t column) {
        return cellText(report, rows, row, column, currency);
      },
      [&](std::size_t row) { return rowKind(report, rows, row); });
  endSection(out);
}

// Three outcomes: no sheet gives the note, a sheet lacking a needed column gives a single row with
// the message from openPositionCell, and a sheet without matching positions gives the titles
// alone.
void addOpenPositions(std::string& out, const HtmlReportInput& input,
                      const OpenPositionView& view) {
  const Statement& statement = *input.statement;
  beginSection(out, kHtmlReportSections[5]);
  if (!statement.openPositionsRead) {
    addNote(out, u"Eksport nie ma arkusza otwartych pozycji.");
  } else {
    // Cell by cell: a sheet of a million positions needs no second copy of its texts.
    const std::vector<OpenPosition>& positions = statement.openPositions;
    addTable(
        out, tableColumns(TableId::OpenPositions), rowCount(view),
        [&](std::size_t row, std::size_t column) {
          return openPositionCell(positions, view, row, column, statement.currency);
        },
        [&](std::size_t row) { return openPositionKind(positions, view, row); });
  }
  endSection(out);
}

void addChart(std::string& out, const ChartView& chart) {
  beginSection(out, kHtmlReportSections[6]);
  // Already markup, so it must bypass append, which would turn its tags into visible text.
  out += chartSvg(chart, kChartWidth, kChartHeight);
  endSection(out);
}

void addDisclaimer(std::string& out) {
  beginSection(out, kHtmlReportSections[7]);
  addNote(out, kDisclaimer);
  endSection(out);
}

}  // namespace

// The caller must set statement, report and chart: they are null by default and are dereferenced
// without a check. The three have to describe the same data, as nothing here compares them.
std::string buildHtmlReport(const HtmlReportInput& input) {
  const Report& report = *input.report;
  const std::u16string& currency = input.statement->currency;
  // Made once and used twice, for the summary's stated open result and for the open positions
  // section, so both rest on the same filtered positions.
  const OpenPositionView openView =
      viewOpenPositions(*input.statement, openPositionBaseOrder(input.statement->openPositions),
                        input.symbolFilter, kInitialOpenPositionSort);

  std::string out =
      "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  append(out, u"Raport portfela QVM \u2014 " + joined(input.files));
  out += "</title>\n<style>";
  // Added unescaped, since a style element is not ordinary text: escaped quotes would break the
  // font names.
  out += kStyle;
  out += "</style>\n</head>\n<body>\n";
  addHeader(out, input);
  beginSection(out, kHtmlReportSections[0]);
  addRowsTable(out, kSummaryColumns,
               buildSummaryRows(report, currency,
                                statedOpenPnl(input.statement->openPositionsRead, openView)));
  endSection(out);
  addYears(out, report, currency);
  addTax(out, report, currency);
  addSymbols(out, report, currency);
  addOpenPositions(out, input, openView);
  addChart(out, *input.chart);
  addDisclaimer(out);
  out += "</body>\n</html>\n";
  return out;
}

std::u16string reportAccountText(const Statement& statement) {
  // Without this case an unknown currency would leave the sentence cut off after "w".
  if (statement.currency.empty()) return u"waluta nieznana";
  return u"rachunek w " + statement.currency;
}

std::u16string reportTimeText(int year, int month, int day, int hour, int minute) {
  // Pads to two characters and never shortens: 5 becomes "05" and 21 stays "21", so 9 hours and 5
  // minutes read "09:05".
  const auto twoDigits = [](int value) {
    std::u16string text = decimalText(value);
    return text.size() < 2 ? u"0" + text : text;
  };
  return formatDate(year, month, day) + u" " + twoDigits(hour) + u":" + twoDigits(minute);
}
