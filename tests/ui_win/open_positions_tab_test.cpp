// The seventh tab "Otwarte pozycje" of the real dialog against the sample export, and an account in euro.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_style.h"
#include "chart/chart_summary.h"
#include "ui/tables/column_widths.h"
#include "chart_capture.h"
#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "text/wide_view.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/main_dialog.h"
#include "ui/decisions/tab_pages.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_export.h"
#include "ui/dialog/table_transfer.h"
#include "ui/dialog/served_rows.h"
#include "ui/dialog/table_views.h"
#include "ui/list_views/window_text.h"

// The tab is read back through its list view and compared with the sample export's open-position
// sheet written out by hand; the account in euro is checked as the whole window shows it.

namespace {

using Cells = std::vector<std::u16string>;

// Drives the open-positions table of a real dialog and reads the outcome back from its controls as
// text. Each test loads a workbook, sends the messages a user's action would cause, and compares
// whole grids, so cell texts, row order and the sum row are checked together. The expected rows
// are fixed constants that the tests put in different orders, while a small generated workbook
// supplies the accounts that are not in złoty. `dialog` and `state` come from the base fixture and
// are new for each test. Within a test the order counts: load first, then select or filter, then
// read.
constexpr int kOpenTab = 6;

// The sheet "OPEN POSITION 31122025" of examples/sample-export.xlsx, row by row
// by symbol: the texts as the table must show them (market value = volume ×
// market price), then the sums of the five money columns.
const Cells kAapl = {u"AAPL.US",
                     u"BUY",
                     u"253",
                     u"25.07.2025",
                     u"64,51",
                     u"61,41",
                     u"16\u00A0321,03 zł",
                     u"15\u00A0536,73 zł",
                     u"-63,71 zł",
                     u"0,00 zł",
                     u"-784,30 zł"};
// Purchase and market value follow from volume and price: 116 × 81,44 = 9 447,04 and 116 × 84,40 =
// 9 790,40, and their difference is the 343,36 in the last cell.
const Cells kAle = {u"ALE.PL",
                    u"BUY",
                    u"116",
                    u"24.10.2025",
                    u"81,44",
                    u"84,40",
                    u"9\u00A0447,04 zł",
                    u"9\u00A0790,40 zł",
                    u"-38,47 zł",
                    u"0,00 zł",
                    u"343,36 zł"};
const Cells kCdr = {u"CDR.PL",
                    u"BUY",
                    u"39",
                    u"26.03.2025",
                    u"329,44",
                    u"344,07",
                    u"12\u00A0848,16 zł",
                    u"13\u00A0418,73 zł",
                    u"-52,54 zł",
                    u"0,00 zł",
                    u"570,57 zł"};
// Thousands are grouped with a no-break space in the money cells only: the volume stays "2130",
// while its market value 2130 × 7,65 reads 16 294,50.
const Cells kNvda = {u"NVDA.US",
                     u"BUY",
                     u"2130",
                     u"08.08.2025",
                     u"6,47",
                     u"7,65",
                     u"13\u00A0781,10 zł",
                     u"16\u00A0294,50 zł",
                     u"-60,15 zł",
                     u"0,00 zł",
                     u"2\u00A0513,40 zł"};
const Cells kPzu = {u"PZU.PL",
                    u"BUY",
                    u"79",
                    u"14.11.2025",
                    u"67,78",
                    u"73,12",
                    u"5\u00A0354,62 zł",
                    u"5\u00A0776,48 zł",
                    u"-22,26 zł",
                    u"0,00 zł",
                    u"421,86 zł"};
// Only the money columns are summed. The five cells between the label and the first sum stay
// empty, because volumes and prices of different symbols do not add up to anything. The last cell
// is also the market sum less the purchase sum: 60 816,84 - 57 751,95 = 3 064,89.
const Cells kSum = {u"SUMA",
                    u"",
                    u"",
                    u"",
                    u"",
                    u"",
                    u"57\u00A0751,95 zł",
                    u"60\u00A0816,84 zł",
                    u"-237,13 zł",
                    u"0,00 zł",
                    u"3\u00A0064,89 zł"};
// ALE.PL, CDR.PL and PZU.PL.
const Cells kPolishSum = {u"SUMA",
                          u"",
                          u"",
                          u"",
                          u"",
                          u"",
                          u"27\u00A0649,82 zł",
                          u"28\u00A0985,61 zł",
                          u"-113,27 zł",
                          u"0,00 zł",
                          u"1\u00A0335,79 zł"};

// Gives HDF_SORTUP, HDF_SORTDOWN, or 0 for a column without an arrow. The mask asks the header for
// the format field alone, and the final AND drops its other bits, such as the text alignment, so
// the result can be compared directly with one flag.
int headerArrow(HWND list, int column) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

// One kind per row, in the order the list shows them and with the sum row included, so the result
// lines up with `listGrid` of the same list. An empty list gives an empty vector.
std::vector<RowKind> shownKinds(const MainDialog& state, HWND list) {
  std::vector<RowKind> kinds;
  const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) kinds.push_back(shownRowKind(state, list, row));
  return kinds;
}

// The summary's cells of the row labelled `label`, and the label of the row above it.
struct SummaryRow {
  // Empty when no row has the label; the tests use this to tell a missing row from one that shows
  // a dash.
  Cells cells;
  std::u16string above;
};

// Searches the first column for an exact match and takes the first hit. The label is part of the
// returned cells, so expected values must begin with it too.
SummaryRow summaryRow(HWND summaryList, const std::u16string& label) {
  const CellGrid grid = listGrid(summaryList);
  for (std::size_t row = 0; row < grid.size(); ++row) {
    if (!grid[row].empty() && grid[row][0] == label) {
      // The top row has nothing above it, so `above` is then an empty string instead of an index
      // below zero.
      return {grid[row], row > 0 ? grid[row - 1][0] : std::u16string()};
    }
  }
  return {};
}

// How many pixels of the chart, rendered through WM_PRINTCLIENT, have the colour.
int chartPixelsOf(HWND chart, const ChartColor& color) {
  return pixelsOf(captureClient(chart, CaptureBy::PrintClient), color);
}

// Every cell of the list is narrower than its column: nothing is cut short.
void expectCellsFit(HWND list) {
  const CellGrid grid = listGrid(list);
  for (const Cells& row : grid) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      // The list measures the text in its own font. That width leaves out the padding inside a
      // cell, so a column exactly as wide as the text would already cut it; hence the strict
      // comparison below.
      const int width = static_cast<int>(SendMessageW(
          list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(asWide(row[column]))));
      EXPECT_LT(width, SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0))
          << wideToUtf8(row[column]);
    }
  }
}

// An account in euro: one closed trade, one deposit, one open position. The
// block may name the currency by another text than its code.
std::string writeEuroWorkbook(const std::string& currency = "EUR") {
  // Day numbers as a spreadsheet stores dates, counted so that 45352 is 1 March 2024. Subtracting
  // 30 from such a number, as the closed trade's open time does, goes back 30 days.
  constexpr double k2024_03_01 = 45352;
  constexpr double k2024_09_30 = 45565;
  constexpr double k2025_03_26 = 45742;
  // The figures agree with each other: 12 × 200 = 2400 is the purchase value, and 12 × (210,5 -
  // 200) = 126 the gross result. The market value is not in the sheet, so the 2 526,00 expected in
  // the table has to be worked out from volume and market price.
  const TestSheet open{"OPEN POSITION 02012026",
                       {{sharedCell("Currency"), sharedCell(currency)},
                        {},
                        {sharedCell("Position"), sharedCell("Symbol"), sharedCell("Type"),
                         sharedCell("Volume"), sharedCell("Open time"), sharedCell("Open price"),
                         sharedCell("Market price"), sharedCell("Purchase value"),
                         sharedCell("Commission"), sharedCell("Swap"), sharedCell("Gross P/L")},
                        {numberCell(7), sharedCell("SAP.DE"), sharedCell("BUY"), numberCell(12),
                         numberCell(k2025_03_26), numberCell(200), numberCell(210.5),
                         numberCell(2400), numberCell(-4), numberCell(0), numberCell(126)}}};
  // The balance is the deposit plus the trade's net result: 5000 + 1210,5 - 10 = 6200,5. The
  // currency stands here as well as in the open-position sheet, and both take the same argument.
  const TestSheet closed{
      "CLOSED POSITION HISTORY",
      {{sharedCell("Balance"), sharedCell("Currency")},
       {numberCell(6200.5), sharedCell(currency)},
       {},
       {sharedCell("Position"), sharedCell("Symbol"), sharedCell("Type"), sharedCell("Open time"),
        sharedCell("Close time"), sharedCell("Gross P/L"), sharedCell("Commission"),
        sharedCell("Swap")},
       {numberCell(1), sharedCell("SAP.DE"), sharedCell("BUY"), numberCell(k2024_09_30 - 30),
        numberCell(k2024_09_30), numberCell(1210.5), numberCell(-10), numberCell(0)}}};
  // The two empty braces keep the Comment and Symbol cells in place, so that 5000 falls under
  // Amount.
  const TestSheet cash{
      "CASH OPERATION HISTORY",
      {{sharedCell("ID"), sharedCell("Type"), sharedCell("Time"), sharedCell("Comment"),
        sharedCell("Symbol"), sharedCell("Amount")},
       {numberCell(1), sharedCell("deposit"), numberCell(k2024_03_01), {}, {}, numberCell(5000)}}};
  // The currency is part of the file name, so the "EUR" and "Euro" accounts do not overwrite each
  // other.
  const std::string path = testTempPath("account-in-" + currency + ".xlsx");
  // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in a
  // function that returns a string. After a failed write the path is still returned.
  EXPECT_TRUE(writeBytesToFile(path, buildWorkbook({open, closed, cash})));
  return path;
}

// Adds the user's actions on this tab to the open dialog. The steps can be repeated within one
// test, and a later load replaces the account shown before.
class OpenPositionsTabTest : public OpenDialogTest {
 protected:
  void loadSample() { loadAndWait(dialog, state, windowsPath(TAVREN_SAMPLE)); }
  // TCM_SETCURSEL moves the selection without notifying the parent, so TCN_SELCHANGE is sent by
  // hand. Without it the tab would look selected while the dialog still showed the previous page.
  void selectTab(int tab) {
    SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    sendNotify(dialog, state.tabs, TCN_SELCHANGE);
  }
  // Replaces the whole filter text; an empty string lifts the filter. Messages are pumped before
  // returning, so work that the change has posted is done by the time a test reads the list.
  void setFilter(const std::u16string& text) {
    setWindowText(state.symbolEdit, text);
    pumpMessages(dialog);
  }

};

TEST_F(OpenPositionsTabTest, TheSeventhTabComesAfterTheChartAndShowsOnlyItsList) {
  ASSERT_EQ(SendMessageW(state.tabs, TCM_GETITEMCOUNT, 0, 0), 7);
  wchar_t text[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(state.tabs, TCM_GETITEMW, kOpenTab, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(fromWide(text, std::wcslen(text)), u"Otwarte pozycje");
  ASSERT_EQ(tableList(state, TableId::OpenPositions), GetDlgItem(dialog, kOpenPositionListId));
  // The list exists from the start but is hidden until its tab is chosen. IsWindowVisible also
  // takes the parents into account, so the later EXPECT_TRUE needs the dialog itself to be on
  // screen.
  EXPECT_FALSE(IsWindowVisible(tableList(state, TableId::OpenPositions)));
  loadSample();
  selectTab(kOpenTab);
  EXPECT_TRUE(IsWindowVisible(tableList(state, TableId::OpenPositions)));
  for (HWND other : {tableList(state, TableId::Summary), tableList(state, TableId::Symbols), tableList(state, TableId::Trades), tableList(state, TableId::CashFlows),
                     tableList(state, TableId::Tax), state.chart.hwnd}) {
    EXPECT_FALSE(IsWindowVisible(other));
  }
  // Compared with the trades list, which is hidden at this point but keeps its rectangle. Left and
  // bottom edges must agree, so that switching between the two tabs does not make the table jump.
  EXPECT_EQ(childRect(dialog, tableList(state, TableId::OpenPositions)).left, childRect(dialog, tableList(state, TableId::Trades)).left);
  EXPECT_EQ(childRect(dialog, tableList(state, TableId::OpenPositions)).bottom, childRect(dialog, tableList(state, TableId::Trades)).bottom);
  // The table offered for export follows the selected tab.
  EXPECT_EQ(exportTable(state), tableList(state, TableId::OpenPositions));
  EXPECT_EQ(listColumnTitles(tableList(state, TableId::OpenPositions)),
            (std::vector<std::u16string>{u"Symbol", u"Typ", u"Wolumen", u"Otwarcie",
                                         u"Cena otwarcia", u"Cena rynkowa", u"Wartość zakupu",
                                         u"Wartość rynkowa", u"Prowizja", u"Swap", u"P/L brutto"}));
}

TEST_F(OpenPositionsTabTest, TheSamplesPositionsBySymbolWithTheSumAndTheirColours) {
  loadSample();
  selectTab(kOpenTab);
  // Nothing has been sorted yet, so this is the starting order: ascending by symbol, with the
  // arrow on column 0 as checked below.
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)), (CellGrid{kAapl, kAle, kCdr, kNvda, kPzu, kSum}));
  constexpr RowKind G = RowKind::Gain;
  // The colour follows the sign of the gross result: AAPL.US at -784,30 is the one loss. The sum
  // row is emphasised and not coloured as a gain, although its 3 064,89 is positive.
  EXPECT_EQ(shownKinds(state, tableList(state, TableId::OpenPositions)),
            (std::vector<RowKind>{RowKind::Loss, G, G, G, G, RowKind::Emphasis}));
  EXPECT_EQ(headerArrow(tableList(state, TableId::OpenPositions), 0), HDF_SORTUP);
}

TEST_F(OpenPositionsTabTest, EveryColumnSortsWithItsArrowAndTheSumStaysLast) {
  loadSample();
  selectTab(kOpenTab);
  sortByColumn(state, tableList(state, TableId::OpenPositions), 10);  // "P/L brutto": a new column starts ascending
  // Ascending by value: -784,30, 343,36, 421,86, 570,57, 2 513,40. The sum, 3 064,89, is last here
  // by value as well; the descending order below shows that it is kept there apart from the sort.
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)), (CellGrid{kAapl, kAle, kPzu, kCdr, kNvda, kSum}));
  EXPECT_EQ(headerArrow(tableList(state, TableId::OpenPositions), 10), HDF_SORTUP);
  EXPECT_EQ(headerArrow(tableList(state, TableId::OpenPositions), 0), 0);
  // The same column again turns the direction round, and the arrow with it.
  sortByColumn(state, tableList(state, TableId::OpenPositions), 10);
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)), (CellGrid{kNvda, kCdr, kPzu, kAle, kAapl, kSum}));
  EXPECT_EQ(headerArrow(tableList(state, TableId::OpenPositions), 10), HDF_SORTDOWN);
  sortByColumn(state, tableList(state, TableId::OpenPositions), 2);  // "Wolumen"
  // Volumes compare as numbers: 39, 79, 116, 253, 2130. Compared as text, "116" would come first
  // and "39" after "253".
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)), (CellGrid{kCdr, kPzu, kAle, kAapl, kNvda, kSum}));
  sortByColumn(state, tableList(state, TableId::OpenPositions), 7);  // "Wartość rynkowa"
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)), (CellGrid{kPzu, kAle, kCdr, kAapl, kNvda, kSum}));
  sortByColumn(state, tableList(state, TableId::OpenPositions), 3);  // "Otwarcie"
  // Dates compare as dates, from 26.03.2025 to 14.11.2025. Compared as text, "08.08.2025" would
  // put NVDA.US first.
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)), (CellGrid{kCdr, kAapl, kNvda, kAle, kPzu, kSum}));
  // The key outlives a recalculation.
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  // Both the stored key and the rows are checked: a key that is kept but not applied to the
  // rebuilt rows would pass the first test and fail the second.
  EXPECT_EQ(tableState(state, TableId::OpenPositions).sort.column, 3);
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)), (CellGrid{kCdr, kAapl, kNvda, kAle, kPzu, kSum}));
}

TEST_F(OpenPositionsTabTest, TheSymbolFilterAppliesAndTheYearDoesNot) {
  loadSample();
  selectTab(kOpenTab);
  setFilter(u".pl");
  // Lower-case ".pl" finds "ALE.PL", so case does not matter and a part of the symbol is enough.
  // The sum is taken over the three rows left: 343,36 + 570,57 + 421,86 = 1 335,79.
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)), (CellGrid{kAle, kCdr, kPzu, kPolishSum}));
  setFilter(u"");
  // A single year: today's holding stays whole.
  ASSERT_GT(SendMessageW(state.yearCombo, CB_GETCOUNT, 0, 0), 1);
  // Setting the selection by message sends no CBN_SELCHANGE, so the dialog is told with the
  // WM_COMMAND that follows.
  SendMessageW(state.yearCombo, CB_SETCURSEL, 1, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kYearComboId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(state.yearCombo));
  EXPECT_NE(state.report.years.size(), 0u);
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)), (CellGrid{kAapl, kAle, kCdr, kNvda, kPzu, kSum}));
  setFilter(u"nothing-like-it");
  EXPECT_EQ(SendMessageW(tableList(state, TableId::OpenPositions), LVM_GETITEMCOUNT, 0, 0), 0);  // no SUMA either
}

TEST_F(OpenPositionsTabTest, CopyAndExportCarryTheShownTexts) {
  loadSample();
  selectTab(kOpenTab);
  // The marker replaces the old clipboard text, so a copy that does nothing cannot pass on what
  // was there before.
  putClipboardMarker(u"marker");
  // No row is selected beforehand, yet all five positions and the sum are expected.
  copyRows(state, tableList(state, TableId::OpenPositions), true);
  EXPECT_EQ(clipboardUnicodeText(), clipboardText({kAapl, kAle, kCdr, kNvda, kPzu, kSum}));
  // Ctrl+A, Ctrl+C in the list, as a user types them.
  SetFocus(tableList(state, TableId::OpenPositions));
  // The table of key states belongs to the thread. It is read first, so that only Ctrl is changed,
  // and the high bit 0x80 marks a key as held down.
  BYTE keyboard[256] = {};
  GetKeyboardState(keyboard);
  keyboard[VK_CONTROL] = 0x80;
  SetKeyboardState(keyboard);
  // Needed a second time: the call above has already left exactly the text that the keys are
  // expected to produce.
  putClipboardMarker(u"marker");
  // Posted, not sent, so the keys pass through the message loop as typed ones do. They are handled
  // only in `pumpMessages`, which is why Ctrl is released after it and not before.
  PostMessageW(tableList(state, TableId::OpenPositions), WM_KEYDOWN, 'A', 1);
  PostMessageW(tableList(state, TableId::OpenPositions), WM_KEYDOWN, 'C', 1);
  pumpMessages(dialog);
  keyboard[VK_CONTROL] = 0;
  SetKeyboardState(keyboard);
  EXPECT_EQ(clipboardUnicodeText(), clipboardText({kAapl, kAle, kCdr, kNvda, kPzu, kSum}));
  // The export writes what the list shows under its titles.
  const std::u16string path = windowsPath(testTempPath("otwarte-pozycje.csv"));
  ASSERT_TRUE(writeTableCsv(state, tableList(state, TableId::OpenPositions), path));
  std::vector<std::u16string> titles;
  // Titles come from the table's own column list, so the file's header is compared with the same
  // source that describes the columns.
  for (const ColumnSpec& column : tableColumns(TableId::OpenPositions)) titles.emplace_back(column.title);
  EXPECT_EQ(readFileBytes(wideToUtf8(path)),
            csvExportBytes(titles, {kAapl, kAle, kCdr, kNvda, kPzu, kSum}));
  // The name has no year in it although 2025 is passed, in keeping with a table that the year
  // choice does not affect.
  EXPECT_EQ(suggestedExportName(*exportTableOfTab(kOpenTab), 2025), u"otwarte-pozycje.csv");
}

TEST_F(OpenPositionsTabTest, TheSummaryShowsTheStatedOpenResultBelowTheEstimate) {
  loadSample();
  const SummaryRow row = summaryRow(tableList(state, TableId::Summary), u"P/L otwartych pozycji (wg eksportu)");
  // Gross P/L 3 064,89 plus commissions -237,13 plus swaps 0.
  EXPECT_EQ(row.cells, (Cells{u"P/L otwartych pozycji (wg eksportu)", u"2\u00A0827,76 zł"}));
  // Checks the position too: the result stated by the export stands directly under the estimated
  // one, so the two can be compared.
  EXPECT_EQ(row.above, u"P/L otwartych pozycji (szac.)");
  // A workbook without the sheet has no such row.
  loadAndWait(dialog, state, windowsPath(writeAccountWorkbook("no-open-sheet.xlsx")));
  // Empty cells mean that the row is gone altogether, not that it shows zero or a dash. The table
  // loses its rows as well, so nothing of the sample remains after the second load.
  EXPECT_TRUE(summaryRow(tableList(state, TableId::Summary), u"P/L otwartych pozycji (wg eksportu)").cells.empty());
  EXPECT_EQ(SendMessageW(tableList(state, TableId::OpenPositions), LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(OpenPositionsTabTest, AnAccountInEuroShowsItsCodeNoTaxAndNoBenchmark) {
  const std::u16string note =
      u"Szacunek podatku wymaga kwot w PLN przeliczonych po kursach, które wskazują przepisy "
      u"podatkowe.";
  loadSample();
  selectTab(static_cast<int>(Page::Chart));
  const ChartColor inflation = chartPalette(state.dark).inflation;
  // The counterpart of the zero expected later: it shows that the line is drawn and its colour
  // found when there is a benchmark. Without it, a wrong colour would let the later check pass.
  EXPECT_GT(chartPixelsOf(state.chart.hwnd, inflation), 0);  // a PLN account has its benchmark

  loadAndWait(dialog, state, windowsPath(writeEuroWorkbook()));
  ASSERT_TRUE(isLoaded(state.statement));
  // The rates stay off the web here, and none are cached.
  ASSERT_TRUE(waitForRates(dialog, state));
  EXPECT_EQ(chartPixelsOf(state.chart.hwnd, inflation), 0);
  // With a single position the sum row repeats its amounts. Prices carry no unit, also in euro;
  // only the money columns do.
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)),
            (CellGrid{{u"SAP.DE", u"BUY", u"12", u"26.03.2025", u"200,00", u"210,50",
                       u"2\u00A0400,00 EUR", u"2\u00A0526,00 EUR", u"-4,00 EUR", u"0,00 EUR",
                       u"126,00 EUR"},
                      {u"SUMA", u"", u"", u"", u"", u"", u"2\u00A0400,00 EUR", u"2\u00A0526,00 EUR",
                       u"-4,00 EUR", u"0,00 EUR", u"126,00 EUR"}}));
  EXPECT_EQ(listGrid(tableList(state, TableId::Trades)),
            (CellGrid{{u"30.09.2024", u"SAP.DE", u"BUY", u"1\u00A0210,50 EUR", u"-10,00 EUR",
                       u"0,00 EUR", u"1\u00A0200,50 EUR"}}));
  // Measured as shown, with the code, which is wider than "zł".
  for (HWND list : {tableList(state, TableId::OpenPositions), tableList(state, TableId::Trades), tableList(state, TableId::Symbols), tableList(state, TableId::CashFlows)}) {
    expectCellsFit(list);
  }
  EXPECT_EQ(summaryRow(tableList(state, TableId::Summary), u"Łącznie wpłacono").cells,
            (Cells{u"Łącznie wpłacono", u"5\u00A0000,00 EUR"}));
  // Gross result plus commission plus swap: 126 - 4 + 0 = 122.
  EXPECT_EQ(summaryRow(tableList(state, TableId::Summary), u"P/L otwartych pozycji (wg eksportu)").cells,
            (Cells{u"P/L otwartych pozycji (wg eksportu)", u"122,00 EUR"}));
  // The tax rows stay in the summary with a dash for the amount. A zero would read as "no tax
  // due", which is a different statement.
  for (const char16_t* tax :
       {u"Belka 19% (łącznie)", u"Dopłata podatku dyw. (łącznie)", u"Łącznie podatek należny"}) {
    EXPECT_EQ(summaryRow(tableList(state, TableId::Summary), tax).cells, (Cells{tax, u"—"}));
  }
  // The reason is no row: the columns stay fitted to the figures, all in view.
  EXPECT_TRUE(summaryRow(tableList(state, TableId::Summary), note).cells.empty());
  // The closed trade and the deposit are both from 2024, and the position opened in 2025 adds no
  // row of its own.
  EXPECT_EQ(listGrid(tableList(state, TableId::Tax)),
            (CellGrid{{u"2024", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u""}}));
  for (const TableId table : {TableId::Summary, TableId::Tax}) {
    const HWND list = tableList(state, table);
    RECT client{};
    GetClientRect(list, &client);
    const int columns = listColumnCount(list);
    int figures = 0;  // every column but the tax table's empty last one
    // The tax table's last column is left out of the sum, so the check covers the columns with
    // figures; the summary is counted in full.
    for (int column = 0; column < columns - (table == TableId::Tax ? 1 : 0); ++column) {
      figures += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    }
    EXPECT_LE(figures, client.right) << static_cast<int>(table);
    // The list view sets this style when it shows a horizontal scroll bar, so a clear bit means
    // there is nothing to scroll to.
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL, 0) << static_cast<int>(table);
  }
  // Still the starting width for this screen resolution: no long text has widened the label
  // column.
  EXPECT_EQ(SendMessageW(tableList(state, TableId::Summary), LVM_GETCOLUMNWIDTH, 0, 0),
            startingColumnWidths(TableId::Summary, state.dpi).front());
  // The ampersand marks the access key and is part of the window text, so it belongs in the
  // expected string.
  EXPECT_EQ(windowText(GetDlgItem(dialog, kValueLabelId)), u"&Wartość portfela [EUR]:");
  EXPECT_TRUE(chartInfoLine1(state.chart).ends_with(u"     Porównanie z inflacją tylko dla rachunku w PLN"))
      << wideToUtf8(chartInfoLine1(state.chart));
  // The status line's money in the code too, and no Polish tax figure: there are no rates.
  const std::u16string status = windowText(GetDlgItem(dialog, kStatusId));
  EXPECT_NE(status.find(u"Saldo: 6\u00A0200,50 EUR   |   "), std::u16string::npos)
      << wideToUtf8(status);
  EXPECT_TRUE(status.ends_with(u" EUR   |   Podatek: \u2014   |   Kursy NBP EUR: brak (offline)"))
      << wideToUtf8(status);
  // Looks through the whole line, so an amount that kept the złoty unit is found wherever it
  // stands.
  EXPECT_EQ(status.find(u"zł"), std::u16string::npos) << wideToUtf8(status);
}

// A currency that is no code: amounts without a unit, and neither tax nor benchmark.
TEST_F(OpenPositionsTabTest, AnAccountInAnUnknownCurrencyShowsNoUnitNoTaxAndNoBenchmark) {
  loadSample();
  selectTab(static_cast<int>(Page::Chart));
  const ChartColor inflation = chartPalette(state.dark).inflation;
  EXPECT_GT(chartPixelsOf(state.chart.hwnd, inflation), 0);

  loadAndWait(dialog, state, windowsPath(writeEuroWorkbook("Euro")));
  ASSERT_TRUE(isLoaded(state.statement));
  // The text from the workbook is kept as written, while the amounts below go without any unit.
  EXPECT_EQ(state.statement.unrecognisedCurrency, u"Euro");
  EXPECT_EQ(chartPixelsOf(state.chart.hwnd, inflation), 0);
  EXPECT_EQ(listGrid(tableList(state, TableId::Trades)),
            (CellGrid{{u"30.09.2024", u"SAP.DE", u"BUY", u"1\u00A0210,50", u"-10,00", u"0,00",
                       u"1\u00A0200,50"}}));
  EXPECT_EQ(summaryRow(tableList(state, TableId::Summary), u"Łącznie wpłacono").cells,
            (Cells{u"Łącznie wpłacono", u"5\u00A0000,00"}));
  EXPECT_EQ(summaryRow(tableList(state, TableId::Summary), u"Łącznie podatek należny").cells,
            (Cells{u"Łącznie podatek należny", u"—"}));
  EXPECT_EQ(listGrid(tableList(state, TableId::Tax))[0],
            (Cells{u"2024", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u""}));
  const std::u16string status = windowText(GetDlgItem(dialog, kStatusId));
  EXPECT_NE(status.find(u"Saldo: 6\u00A0200,50   |   "), std::u16string::npos) << wideToUtf8(status);
  // Ends at the separator after the dash, so what the line says about exchange rates is left open
  // here.
  EXPECT_NE(status.find(u"   |   Podatek: \u2014   |   "), std::u16string::npos) << wideToUtf8(status);
  EXPECT_EQ(status.find(u"zł"), std::u16string::npos) << wideToUtf8(status);
  // The bracket disappears together with the unit instead of standing empty.
  EXPECT_EQ(windowText(GetDlgItem(dialog, kValueLabelId)), u"&Wartość portfela:");
  // Back to a PLN account, back to its unit.
  loadSample();
  EXPECT_EQ(windowText(GetDlgItem(dialog, kValueLabelId)), u"&Wartość portfela [PLN]:");
}

}  // namespace

namespace {

// Only the cells of the given columns emptied.
CellGrid withEmptyColumns(CellGrid rows, std::initializer_list<std::size_t> columns) {
  // `rows` is a copy, so the shared constants stay as they are. Cells are emptied and not removed,
  // which keeps the later columns in place; each index must be below the row's length.
  for (Cells& row : rows) {
    for (const std::size_t column : columns) row[column].clear();
  }
  return rows;
}

// The statement's fields as the import sets them for such a sheet.
TEST_F(OpenPositionsTabTest, ASheetLackingAColumnShowsNoZerosInItsPlace) {
  loadSample();
  selectTab(kOpenTab);
  const std::u16string label = u"P/L otwartych pozycji (wg eksportu)";
  // The statement in memory is changed directly, and IDOK then recalculates from it without
  // reading the file again. The changes add up, so each later step first puts back what the one
  // before it had altered.
  state.statement.openPositionsMissingColumn = u"Gross P/L";
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  // As many cells as the table has columns: the message stands in the first and the other ten are
  // empty.
  Cells message(11);
  message[0] = u"Arkusz otwartych pozycji nie ma kolumny \u201EGross P/L\u201D.";
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)), (CellGrid{message}));
  EXPECT_EQ(shownKinds(state, tableList(state, TableId::OpenPositions)), (std::vector<RowKind>{RowKind::Plain}));
  // Here the row stays with a dash, unlike a workbook without the sheet, where the row is missing:
  // the positions exist, but their result is not known.
  EXPECT_EQ(summaryRow(tableList(state, TableId::Summary), label).cells, (Cells{label, u"\u2014"}));

  state.statement.openPositionsMissingColumn.clear();
  state.statement.openHasVolume = false;
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  // No volume: no market value either, in the rows and in "SUMA".
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)),
            withEmptyColumns({kAapl, kAle, kCdr, kNvda, kPzu, kSum}, {2, 7}));
  // The stated result needs no volume: 3 064,89 - 237,13 + 0 = 2 827,76, as with the complete
  // sheet.
  EXPECT_EQ(summaryRow(tableList(state, TableId::Summary), label).cells, (Cells{label, u"2\u00A0827,76 zł"}));

  state.statement.openHasVolume = true;
  state.statement.openHasOpenPrice = false;
  state.statement.openHasMarketPrice = false;
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  // The market value goes as well, since it needs the market price. The purchase value stays, so
  // it does not depend on the open price.
  EXPECT_EQ(listGrid(tableList(state, TableId::OpenPositions)),
            withEmptyColumns({kAapl, kAle, kCdr, kNvda, kPzu, kSum}, {4, 5, 7}));
}

}  // namespace
