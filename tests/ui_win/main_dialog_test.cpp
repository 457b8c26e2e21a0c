// The real main dialog under test: created from the resource inside this
// process, driven with messages, its controls read back and compared with the
// builders' output for the same report.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "statement/import.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "ui/control_ids.h"
#include "ui/dialog_layout.h"
#include "ui/main_dialog.h"
#include "ui/portfolio_value.h"
#include "ui/status_text.h"
#include "ui/tab_pages.h"
#include "ui/table_builders.h"
#include "ui/table_columns.h"
#include "ui/table_export.h"
#include "ui/table_transfer.h"
#include "ui/table_views.h"
#include "ui/window_text.h"
#include "ui/year_list.h"

namespace {

const std::u16string kLongSymbol(700, u'L');

std::vector<std::u16string> columnTitles(TableId table) {
  std::vector<std::u16string> titles;
  for (const ColumnSpec& column : tableColumns(table)) titles.emplace_back(column.title);
  return titles;
}

std::string readFile(const std::u16string& path) {
  std::string bytes;
  if (std::FILE* file = _wfopen(wideText(path), L"rb")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
  }
  return bytes;
}

// The width of a text in the window's own font.
int textWidth(HWND window, const std::u16string& text) {
  const HDC dc = GetDC(window);
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32W(dc, wideText(text), static_cast<int>(text.size()), &size);
  if (previous != nullptr) SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return size.cx;
}

bool fileExists(const std::u16string& path) {
  return GetFileAttributesW(wideText(path)) != INVALID_FILE_ATTRIBUTES;
}

// A DROPFILES block in movable global memory, as the shell hands it over.
HDROP makeDrop(const std::vector<std::u16string>& paths) {
  std::u16string list;
  for (const std::u16string& path : paths) {
    list += path;
    list.push_back(u'\0');
  }
  list.push_back(u'\0');
  const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(char16_t);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
              list.size() * sizeof(char16_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

void selectOnly(HWND list, const std::vector<int>& rows) {
  LVITEMW clear{};
  clear.stateMask = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
  for (int row : rows) {
    LVITEMW item{};
    item.state = LVIS_SELECTED;
    item.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

// A real click on a column title: the header notifies the list, the list the dialog.
void clickColumn(HWND dialog, HWND list, int column) {
  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  RECT item{};
  SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  PostMessageW(header, WM_MOUSEMOVE, 0, point);
  PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageW(header, WM_LBUTTONUP, 0, point);
  pumpMessages(dialog);
}

void typeKey(HWND dialog, HWND target, WPARAM key) {
  SetFocus(target);
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  pumpMessages(dialog);
}

// Answers the shell's file dialog that the dialog thread opens: types a path
// into its file-name field (edit 1152) and confirms, from a second thread.
struct FileDialogAnswer {
  DWORD dialogThread = 0;
  std::u16string path;
  bool answered = false;
};

BOOL CALLBACK findFileDialog(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wcscmp(name, L"#32770") == 0 && IsWindowVisible(window) &&
      GetDlgItem(window, 1152) != nullptr) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

DWORD WINAPI answerFileDialog(void* parameter) {
  auto* answer = static_cast<FileDialogAnswer*>(parameter);
  for (int attempt = 0; attempt < 200 && !answer->answered; ++attempt) {
    HWND fileDialog = nullptr;
    EnumThreadWindows(answer->dialogThread, findFileDialog, reinterpret_cast<LPARAM>(&fileDialog));
    if (fileDialog != nullptr) {
      SendMessageW(GetDlgItem(fileDialog, 1152), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(wideText(answer->path)));
      PostMessageW(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(fileDialog, IDOK)));
      answer->answered = true;
    }
    Sleep(50);
  }
  return 0;
}

class MainDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workbook = windowsPath(writeAccountWorkbook("account.xlsx"));
    dialog = openDialog(state);
    ASSERT_NE(dialog, nullptr) << "the dialog could not be created (is there a display?)";
  }
  void TearDown() override {
    if (dialog != nullptr) DestroyWindow(dialog);
    if (state.dialogFont != nullptr) DeleteObject(state.dialogFont);
  }

  void load() {
    state.loadFile(workbook);
    pumpMessages(dialog);
  }

  void selectTab(int tab) {
    SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    sendNotify(dialog, state.tabs, TCN_SELCHANGE);
  }

  std::u16string status() const { return windowText(GetDlgItem(dialog, kStatusId)); }

  // Every list against the builders' rows of `report` in the dialog's sort states.
  void expectTables(const Report& report) const {
    EXPECT_EQ(listGrid(state.summaryList), rowsGrid(buildSummaryRows(report)));
    EXPECT_EQ(itemParamKinds(state.summaryList), rowsKinds(buildSummaryRows(report)));
    EXPECT_EQ(listGrid(state.taxList), rowsGrid(buildTaxRows(report)));
    EXPECT_EQ(itemParamKinds(state.taxList), rowsKinds(buildTaxRows(report)));
    expectServed(state.symbolList, buildSymbolRows(report, state.symbolSort));
    expectServed(state.tradeList, buildTradeRows(report, state.tradeSort));
    expectServed(state.cashList, buildCashRows(report, state.cashSort));
  }

  // Owner-data items carry no lParam: the kinds come from the dialog's rows.
  void expectServed(HWND list, const TableRows& expected) const {
    EXPECT_EQ(listGrid(list), rowsGrid(expected));
    std::vector<RowKind> kinds;
    for (std::size_t row = 0; row < rowCount(expected); ++row) {
      kinds.push_back(shownRowKind(state, list, static_cast<int>(row)));
    }
    EXPECT_EQ(kinds, rowsKinds(expected));
    EXPECT_EQ(itemParamKinds(list), std::vector<RowKind>(rowCount(expected), RowKind::Plain));
  }

  double fieldValue() const { return portfolioValueOfField(windowText(state.valueEdit)); }

  MainDialog state;
  HWND dialog = nullptr;
  std::u16string workbook;
};

TEST_F(MainDialogTest, OpensEmptyWithSixTabsAndTheColumnsOfEveryTable) {
  ASSERT_EQ(SendMessageW(state.tabs, TCM_GETITEMCOUNT, 0, 0), kTabCount);
  for (int tab = 0; tab < kTabCount; ++tab) {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(state.tabs, TCM_GETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(fromWide(text, std::wcslen(text)), tabTitle(*pageOfTab(tab)));
  }
  EXPECT_EQ(status(), kNoDataStatus);
  EXPECT_NE(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(state.dialogFont, nullptr);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(state.symbolEdit, WM_GETFONT, 0, 0)),
            state.dialogFont);
  const struct {
    HWND list;
    TableId table;
    bool ownerData;
  } lists[] = {{state.summaryList, TableId::Summary, false},
               {state.symbolList, TableId::Symbols, true},
               {state.tradeList, TableId::Trades, true},
               {state.cashList, TableId::CashFlows, true},
               {state.taxList, TableId::Tax, false}};
  for (const auto& list : lists) {
    EXPECT_EQ(listColumnTitles(list.list), columnTitles(list.table));
    EXPECT_EQ(SendMessageW(list.list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
              LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    EXPECT_EQ((GetWindowLongPtrW(list.list, GWL_STYLE) & LVS_OWNERDATA) != 0, list.ownerData);
    EXPECT_EQ(SendMessageW(list.list, LVM_GETITEMCOUNT, 0, 0), 0);
    const std::span<const ColumnSpec> columns = tableColumns(list.table);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      LVCOLUMNW column{};
      column.mask = LVCF_FMT | LVCF_WIDTH;
      SendMessageW(list.list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
      EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK,
                columns[i].align == ColumnAlign::Right ? LVCFMT_RIGHT : LVCFMT_LEFT);
      EXPECT_EQ(column.cx, columns[i].width) << columns[i].title.size();
    }
  }
  // Nothing is loaded: recalculating and copying change nothing.
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(SendMessageW(state.summaryList, LVM_GETITEMCOUNT, 0, 0), 0);
  putClipboardMarker(u"marker");
  state.copyRows(state.summaryList, true);
  EXPECT_EQ(clipboardUnicodeText(), u"marker");
}

TEST_F(MainDialogTest, LoadingFillsEveryTableYearListValueAndStatusAsTheBuildersDo) {
  load();
  const Statement statement = loadStatement(workbook);
  const double automatic = estimatePortfolioValue(statement, 0);
  EXPECT_EQ(windowText(state.fileEdit), workbook);
  EXPECT_EQ(windowText(state.valueEdit), portfolioValueText(automatic));
  const Report report = expectedReport(workbook, automatic, u"", 0);
  expectTables(report);
  EXPECT_EQ(status(), statusText(report, statement));
  const std::vector<std::u16string> years = yearListItems(statement);
  ASSERT_EQ(SendMessageW(state.yearCombo, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(years.size()));
  for (std::size_t i = 0; i < years.size(); ++i) {
    EXPECT_EQ(comboItemText(state.yearCombo, static_cast<int>(i)), years[i]);
  }
  EXPECT_EQ(SendMessageW(state.yearCombo, CB_GETCURSEL, 0, 0), 0);
  // The tax table's empty last column fills the room up to the list's right edge.
  SetWindowPos(dialog, nullptr, 0, 0, 1500, 900, SWP_NOMOVE | SWP_NOZORDER);
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  int taxWidth = 0;
  for (WPARAM column = 0; column < 10; ++column) {
    taxWidth += static_cast<int>(SendMessageW(state.taxList, LVM_GETCOLUMNWIDTH, column, 0));
  }
  RECT taxClient{};
  GetClientRect(state.taxList, &taxClient);
  EXPECT_EQ(taxWidth, taxClient.right);
  // No title is cut short: each column holds its title in the header's font
  // with the header's margins on both sides.
  const HWND taxHeader = reinterpret_cast<HWND>(SendMessageW(state.taxList, LVM_GETHEADER, 0, 0));
  const std::vector<std::u16string> taxTitles = listColumnTitles(state.taxList);
  ASSERT_EQ(taxTitles.size(), 10u);
  for (std::size_t column = 0; column + 1 < taxTitles.size(); ++column) {
    EXPECT_GE(SendMessageW(state.taxList, LVM_GETCOLUMNWIDTH, column, 0),
              textWidth(taxHeader, taxTitles[column]) +
                  2 * SendMessageW(taxHeader, HDM_GETBITMAPMARGIN, 0, 0))
        << wideToUtf8(taxTitles[column]);
  }
  // The 700-character symbol comes back whole from the owner-data list.
  bool foundLong = false;
  for (const auto& row : listGrid(state.symbolList)) foundLong = foundLong || row[0] == kLongSymbol;
  EXPECT_TRUE(foundLong);
}

TEST_F(MainDialogTest, ADropLoadsTheFirstFileOnlyAndAFailedLoadKeepsTheTables) {
  const std::u16string other = windowsPath(testTempPath("not-a-workbook.xlsx"));
  writeTextToFile(wideToUtf8(other), "plain text");
  SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({workbook, other, other})), 0);
  EXPECT_EQ(windowText(state.fileEdit), workbook);
  EXPECT_TRUE(state.statement.ok);
  const Report report = expectedReport(workbook, fieldValue(), u"", 0);
  expectTables(report);

  SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({other})), 0);
  EXPECT_EQ(windowText(state.fileEdit), other);
  EXPECT_EQ(status(), loadStatement(other).error);
  expectTables(report);
  SendMessageW(dialog, WM_COMMAND, kRecalcButtonId, 0);
  EXPECT_EQ(status(), loadStatement(other).error);
}

TEST_F(MainDialogTest, ADroppedPathLongerThan1039CharactersIsTakenWhole) {
  std::filesystem::path folder = std::filesystem::path(testTempFolder());
  for (int i = 0; i < 6; ++i) folder /= std::string(200, static_cast<char>('a' + i));
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path target = folder / "account.xlsx";
  std::filesystem::copy_file(std::filesystem::path(reinterpret_cast<const wchar_t*>(workbook.c_str())),
                             target, error);
  ASSERT_FALSE(error) << error.message();
  std::u16string longPath = windowsPath(wideToUtf8(fromWide(target.c_str(), target.native().size())));
  ASSERT_GT(longPath.size(), 1200u);
  SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({longPath})), 0);
  EXPECT_EQ(windowText(state.fileEdit), longPath);
  EXPECT_TRUE(state.statement.ok) << wideToUtf8(status());
}

TEST_F(MainDialogTest, TheSymbolFilterRecomputesOnEveryCharacterAndTheClearButtonOnce) {
  load();
  selectTab(1);
  const double value = fieldValue();
  std::u16string typed;
  for (char16_t c : std::u16string(u"abc")) {
    SendMessageW(state.symbolEdit, WM_CHAR, c, 1);
    typed.push_back(c);
    EXPECT_EQ(windowText(state.symbolEdit), typed);
    expectTables(expectedReport(workbook, value, typed, 0));
  }
  // With a filter set the value is never replaced, whichever year is chosen.
  SendMessageW(state.yearCombo, CB_SETCURSEL, 1, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kYearComboId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(state.yearCombo));
  EXPECT_EQ(fieldValue(), value);
  SendMessageW(state.yearCombo, CB_SETCURSEL, 0, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kYearComboId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(state.yearCombo));

  SendMessageW(state.clearButton, BM_CLICK, 0, 0);
  pumpMessages(dialog);
  EXPECT_EQ(windowText(state.symbolEdit), u"");
  EXPECT_EQ(GetFocus(), state.symbolEdit);
  expectTables(expectedReport(workbook, value, u"", 0));
}

TEST_F(MainDialogTest, AYearFollowsTheEstimateUntilTheUserTypesAValueAndEnterRecomputes) {
  load();
  const Statement statement = loadStatement(workbook);
  const std::vector<std::int32_t> years = statementYears(statement);
  ASSERT_GE(years.size(), 2u);
  SendMessageW(state.yearCombo, CB_SETCURSEL, 2, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kYearComboId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(state.yearCombo));
  const double estimate = estimatePortfolioValue(statement, years[1]);
  EXPECT_EQ(windowText(state.valueEdit), portfolioValueText(estimate));
  expectTables(expectedReport(workbook, estimate, u"", years[1]));

  // The user's own value, confirmed with the Enter key, stays for every year.
  setWindowText(state.valueEdit, u"1234,50");
  typeKey(dialog, state.valueEdit, VK_RETURN);
  EXPECT_EQ(state.report.portfolioValue, 1234.5);
  expectTables(expectedReport(workbook, 1234.5, u"", years[1]));
  SendMessageW(state.yearCombo, CB_SETCURSEL, 1, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kYearComboId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(state.yearCombo));
  EXPECT_EQ(windowText(state.valueEdit), u"1234,50");
  expectTables(expectedReport(workbook, 1234.5, u"", years[0]));

  // "Przelicz" reads the field as the builders read it, and leaves its text alone.
  setWindowText(state.valueEdit, u"1 234,50");
  SendMessageW(GetDlgItem(dialog, kRecalcButtonId), BM_CLICK, 0, 0);
  EXPECT_EQ(state.report.portfolioValue, portfolioValueOfField(u"1 234,50"));
  EXPECT_EQ(windowText(state.valueEdit), u"1 234,50");
}

TEST_F(MainDialogTest, EscapeEndsTheDialog) {
  load();
  ASSERT_TRUE(IsWindowVisible(dialog));
  typeKey(dialog, state.valueEdit, VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(MainDialogTest, TheCloseBoxEndsTheDialog) {
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(MainDialogTest, ColumnClicksSortTheThreeSortedTablesAndNothingElse) {
  load();
  // A filter that leaves out the 700-character symbol keeps every title on screen.
  setWindowText(state.symbolEdit, u".");
  const Report report = state.report;
  ASSERT_EQ(report.symbols.size(), 3u);
  struct Click {
    int tab;
    int column;
    SortState expected;
  };
  const Click clicks[] = {
      {1, 5, {5, false}},  // "Net P/L": largest first
      {1, 5, {5, true}},   // again: smallest first
      {1, 0, {0, true}},   // "Symbol": A to Z
      {1, 7, {7, false}},  // "Razem": largest absolute total first
      {2, 0, {0, true}},   // "Data zamknięcia": oldest first
      {2, 0, {0, false}},
      {2, 1, {1, true}},
      {3, 3, {3, true}},   // "Kwota"
      {3, 3, {3, false}},
  };
  for (const Click& click : clicks) {
    selectTab(click.tab);
    const HWND list = click.tab == 1 ? state.symbolList : click.tab == 2 ? state.tradeList
                                                                          : state.cashList;
    clickColumn(dialog, list, click.column);
    const SortState now = click.tab == 1 ? state.symbolSort : click.tab == 2 ? state.tradeSort
                                                                              : state.cashSort;
    EXPECT_EQ(now.column, click.expected.column) << click.tab << "/" << click.column;
    EXPECT_EQ(now.ascending, click.expected.ascending) << click.tab << "/" << click.column;
  }
  expectTables(report);

  const CellGrid summary = listGrid(state.summaryList);
  const CellGrid tax = listGrid(state.taxList);
  selectTab(0);
  clickColumn(dialog, state.summaryList, 1);
  selectTab(4);
  clickColumn(dialog, state.taxList, 0);
  EXPECT_EQ(listGrid(state.summaryList), summary);
  EXPECT_EQ(listGrid(state.taxList), tax);

  // The keys survive a new load: the same column flips the kept direction.
  load();
  selectTab(3);
  clickColumn(dialog, state.cashList, 3);
  EXPECT_TRUE(state.cashSort.ascending);
}

TEST_F(MainDialogTest, TypingInAnOwnerDataListSelectsTheRowThatBeginsSo) {
  load();
  selectTab(1);
  SetFocus(state.symbolList);
  const CellGrid shown = listGrid(state.symbolList);
  // Typed small, shown capital: the Polish letter without case as well.
  const struct {
    char16_t typed;
    char16_t shown;
  } letters[] = {{u'q', u'Q'}, {u's', u'S'}, {u'\u017c', u'\u017b'}};
  for (const auto& letter : letters) {
    SendMessageW(state.symbolList, WM_CHAR, letter.typed, 1);
    pumpMessages(dialog);
    const LRESULT selected =
        SendMessageW(state.symbolList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    ASSERT_GE(selected, 0) << static_cast<int>(letter.typed);
    EXPECT_EQ(shown[static_cast<std::size_t>(selected)][0][0], letter.shown);
    Sleep(1100);  // the list starts a new search after a pause
  }
}

TEST_F(MainDialogTest, ADoubleClickOnASymbolShowsItsTrades) {
  load();
  selectTab(1);
  const CellGrid before = listGrid(state.symbolList);
  sendNotify(dialog, state.symbolList, NM_DBLCLK);  // nothing selected: nothing happens
  EXPECT_EQ(windowText(state.symbolEdit), u"");
  EXPECT_EQ(state.currentTab, 1);

  for (const std::u16string& symbol : {std::u16string(u"\u017bYWIEC.PL"), kLongSymbol}) {
    int row = -1;
    const CellGrid shown = listGrid(state.symbolList);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i][0] == symbol) row = static_cast<int>(i);
    }
    ASSERT_GE(row, 0);
    selectOnly(state.symbolList, {row});
    sendNotify(dialog, state.symbolList, NM_DBLCLK);
    EXPECT_EQ(windowText(state.symbolEdit), symbol);
    EXPECT_EQ(state.currentTab, 2);
    EXPECT_EQ(SendMessageW(state.tabs, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(IsWindowVisible(state.tradeList));
    EXPECT_FALSE(IsWindowVisible(state.symbolList));
    expectTables(expectedReport(workbook, fieldValue(), symbol, 0));
    setWindowText(state.symbolEdit, u"");
    selectTab(1);
  }
  EXPECT_EQ(listGrid(state.symbolList), before);
}

TEST_F(MainDialogTest, CopyingPutsTheSelectedOrAllRowsOnTheClipboard) {
  load();
  const Report report = state.report;
  // A double click copies the selected rows of every table but "Symbole".
  selectOnly(state.summaryList, {0, 4});
  putClipboardMarker(u"marker");
  sendNotify(dialog, state.summaryList, NM_DBLCLK);
  const TableRows summary = buildSummaryRows(report);
  EXPECT_EQ(clipboardUnicodeText(), clipboardText({rowCells(summary, 0), rowCells(summary, 4)}));

  const TableRows trades = buildTradeRows(report, state.tradeSort);
  selectOnly(state.tradeList, {1, 2, 5});
  sendNotify(dialog, state.tradeList, NM_DBLCLK);
  EXPECT_EQ(clipboardUnicodeText(),
            clipboardText({rowCells(trades, 1), rowCells(trades, 2), rowCells(trades, 5)}));

  // "Kopiuj wszystkie" from the context menu, chosen with the keyboard.
  selectTab(4);
  PostMessageW(dialog, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(dialog, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(dialog, WM_KEYDOWN, VK_RETURN, 1);
  sendNotify(dialog, state.taxList, NM_RCLICK);
  pumpMessages(dialog);
  const std::u16string tax = clipboardUnicodeText();
  EXPECT_EQ(tax, clipboardText(rowsGrid(buildTaxRows(report))));
  EXPECT_NE(tax.find(u"\t\n"), std::u16string::npos);  // the empty tenth column

  // The 700-character symbol is copied whole.
  state.copyRows(state.symbolList, true);
  EXPECT_NE(clipboardUnicodeText().find(kLongSymbol + u"\t"), std::u16string::npos);

  // Nothing selected: the clipboard keeps what it held.
  putClipboardMarker(u"marker");
  selectOnly(state.cashList, {});
  sendNotify(dialog, state.cashList, NM_DBLCLK);
  EXPECT_EQ(clipboardUnicodeText(), u"marker");
}

TEST_F(MainDialogTest, EachTabExportsItsTableAndTheChartTabNone) {
  load();
  const Report report = state.report;
  const struct {
    int tab;
    TableId table;
    TableRows rows;
  } tabs[] = {{0, TableId::Summary, buildSummaryRows(report)},
              {1, TableId::Symbols, buildSymbolRows(report, state.symbolSort)},
              {2, TableId::Trades, buildTradeRows(report, state.tradeSort)},
              {3, TableId::CashFlows, buildCashRows(report, state.cashSort)},
              {4, TableId::Tax, buildTaxRows(report)}};
  for (const auto& tab : tabs) {
    selectTab(tab.tab);
    const std::u16string path = windowsPath(testTempPath("export-" + std::to_string(tab.tab) + ".csv"));
    ASSERT_TRUE(writeTableCsv(state.exportTable(), path));
    EXPECT_EQ(readFile(path), csvExportBytes(columnTitles(tab.table), rowsGrid(tab.rows)))
        << tab.tab;
  }
  selectTab(5);
  EXPECT_EQ(state.exportTable(), nullptr);
}

TEST_F(MainDialogTest, AnEmptyTableExportsItsTitleLineOnly) {
  const std::u16string path = windowsPath(testTempPath("empty-tax.csv"));
  ASSERT_TRUE(writeTableCsv(state.taxList, path));
  EXPECT_EQ(readFile(path), csvExportBytes(columnTitles(TableId::Tax), {}));
  EXPECT_EQ(readFile(path).substr(readFile(path).size() - 3), ";\r\n");
}

// A pipe whose reader goes away without reading: the export is opened, but
// its bytes cannot be written. The thread's result tells that the export did
// connect, so the failure is the write's and not the open's.
DWORD WINAPI dropPipeReader(void* pipe) {
  const bool connected = ConnectNamedPipe(static_cast<HANDLE>(pipe), nullptr) ||
                         GetLastError() == ERROR_PIPE_CONNECTED;
  Sleep(200);
  CloseHandle(static_cast<HANDLE>(pipe));
  return connected ? 1 : 0;
}

TEST_F(MainDialogTest, AnExportThatCannotBeOpenedOrWrittenFails) {
  load();
  const std::u16string missingFolder = windowsPath(testTempPath("no-such-folder/out.csv"));
  EXPECT_FALSE(writeTableCsv(state.summaryList, missingFolder));
  EXPECT_FALSE(fileExists(missingFolder));

  const std::u16string pipeName =
      u"\\\\.\\pipe\\tavren-export-" + utf8ToWide(std::to_string(GetCurrentProcessId()));
  const HANDLE pipe = CreateNamedPipeW(wideText(pipeName), PIPE_ACCESS_INBOUND,
                                       PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  const HANDLE reader = CreateThread(nullptr, 0, dropPipeReader, pipe, 0, nullptr);
  EXPECT_FALSE(writeTableCsv(state.tradeList, pipeName));
  ASSERT_EQ(WaitForSingleObject(reader, 5000), WAIT_OBJECT_0);
  DWORD connected = 0;
  GetExitCodeThread(reader, &connected);
  EXPECT_EQ(connected, 1u);
  CloseHandle(reader);
}

TEST_F(MainDialogTest, TabsShowTheirPageAndTheFilterOnlyWhereItApplies) {
  load();
  const HWND pages[] = {state.summaryList, state.symbolList, state.tradeList, state.cashList,
                        state.taxList};
  for (int tab = 0; tab < kTabCount; ++tab) {
    selectTab(tab);
    EXPECT_EQ(state.currentTab, tab);
    for (int page = 0; page < 5; ++page) {
      EXPECT_EQ(IsWindowVisible(pages[page]) != FALSE, isPageShown(static_cast<Page>(page), tab))
          << tab << "/" << page;
    }
    EXPECT_EQ(IsWindowVisible(state.symbolEdit) != FALSE, isSymbolFilterShown(tab)) << tab;
    EXPECT_EQ(IsWindowVisible(state.clearButton) != FALSE, isSymbolFilterShown(tab)) << tab;
  }
}

// Geometry: the controls sit where the builders put them for the client size.
class MainDialogLayoutTest : public MainDialogTest {
 protected:
  DialogUnits units() const {
    RECT base{0, 0, 4, 8};
    MapDialogRect(dialog, &base);
    return DialogUnits{base.right, base.bottom};
  }
  Size frame() const {
    RECT r{};
    AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)),
                             GetDpiForWindow(dialog));
    return Size{r.right - r.left, r.bottom - r.top};
  }
  Rect workArea() const {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    return Rect{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
  }
  static Rect asRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }
  Rect placeOf(HWND child) const { return asRect(childRect(dialog, child)); }
  Rect placeOf(int id) const { return placeOf(GetDlgItem(dialog, id)); }

  void expectLayout(int width, int height) const {
    const HWND tabs = state.tabs;
    const std::optional<DialogLayout> layout =
        layoutDialog(units(), width, height, [tabs](const Rect& area) {
          RECT r{area.left, area.top, area.right, area.bottom};
          SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
          return Rect{r.left, r.top, r.right, r.bottom};
        });
    ASSERT_TRUE(layout);
    const struct {
      Rect actual;
      Rect expected;
      const char* name;
    } places[] = {
        {placeOf(kFileEditId), layout->fileEdit, "file edit"},
        {placeOf(kBrowseButtonId), layout->browseButton, "browse"},
        {placeOf(kRecalcButtonId), layout->recalcButton, "recalc"},
        {placeOf(kExportButtonId), layout->exportButton, "export"},
        {placeOf(kSymbolEditId), layout->symbolEdit, "symbol edit"},
        {placeOf(kClearButtonId), layout->clearButton, "clear"},
        {placeOf(kTabsId), layout->tabs, "tabs"},
        {placeOf(kSummaryListId), layout->page, "summary"},
        {placeOf(kSymbolListId), layout->page, "symbols"},
        {placeOf(kTradeListId), layout->page, "trades"},
        {placeOf(kCashListId), layout->page, "cash"},
        {placeOf(kTaxListId), layout->page, "tax"},
        {placeOf(kStatusId), layout->status, "status"},
    };
    for (const auto& p : places) {
      EXPECT_EQ(p.actual.left, p.expected.left) << p.name << " at " << width << "x" << height;
      EXPECT_EQ(p.actual.top, p.expected.top) << p.name << " at " << width << "x" << height;
      EXPECT_EQ(rectWidth(p.actual), rectWidth(p.expected)) << p.name << " at " << width;
      EXPECT_EQ(rectHeight(p.actual), rectHeight(p.expected)) << p.name << " at " << height;
    }
    // The combo box's closed height is its own; its place and width are the layout's.
    const Rect combo = placeOf(kYearComboId);
    EXPECT_EQ(combo.left, layout->yearCombo.left);
    EXPECT_EQ(combo.top, layout->yearCombo.top);
    EXPECT_EQ(rectWidth(combo), rectWidth(layout->yearCombo));
  }

  Size clientSize() const {
    RECT client{};
    GetClientRect(dialog, &client);
    return Size{client.right, client.bottom};
  }

  void resizeWindow(int width, int height) {
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    pumpMessages(dialog);
  }
};

TEST_F(MainDialogLayoutTest, OpensCentredAtTheFirstSize) {
  RECT window{};
  GetWindowRect(dialog, &window);
  const Rect expected = firstWindowRect(units(), frame(), workArea());
  EXPECT_EQ(asRect(window).left, expected.left);
  EXPECT_EQ(asRect(window).top, expected.top);
  EXPECT_EQ(rectWidth(asRect(window)), rectWidth(expected));
  EXPECT_EQ(rectHeight(asRect(window)), rectHeight(expected));
  const Size client = clientSize();
  expectLayout(client.width, client.height);
}

TEST_F(MainDialogLayoutTest, TheSizeLimitsAreTheBuildersAnswer) {
  MINMAXINFO limits{};
  limits.ptMinTrackSize = POINT{320, 200};
  SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  const SizeLimits expected = sizeLimits(units(), frame(), workArea());
  EXPECT_EQ(limits.ptMinTrackSize.x, expected.minTrackSize.width);
  EXPECT_EQ(limits.ptMinTrackSize.y, expected.minTrackSize.height);
  ASSERT_TRUE(expected.hasMaximized);
  EXPECT_EQ(limits.ptMaxPosition.x, expected.maxPosition.x);
  EXPECT_EQ(limits.ptMaxPosition.y, expected.maxPosition.y);
  EXPECT_EQ(limits.ptMaxSize.x, expected.maxSize.width);
  EXPECT_EQ(limits.ptMaxSize.y, expected.maxSize.height);
}

TEST_F(MainDialogLayoutTest, ResizingPlacesEveryControlAndA79PixelClientMovesNothing) {
  load();
  MINMAXINFO limits{};
  SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  const Size sizes[] = {{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y}, {613, 457},
                        {1001, 733}, {limits.ptMinTrackSize.x + 1, 999}};
  for (const Size& size : sizes) {
    resizeWindow(size.width, size.height);
    const Size client = clientSize();
    expectLayout(client.width, client.height);
  }
  resizeWindow(limits.ptMinTrackSize.x, limits.ptMinTrackSize.y);
  EXPECT_GT(rectWidth(placeOf(kYearComboId)), 0);

  // While a window is restored its client may pass through tiny sizes.
  const Rect tabsBefore = placeOf(kTabsId);
  const Rect fileBefore = placeOf(kFileEditId);
  SendMessageW(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(79, 400));
  SendMessageW(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 79));
  SendMessageW(dialog, WM_SIZE, SIZE_MINIMIZED, 0);
  const Rect tabsAfter = placeOf(kTabsId);
  const Rect fileAfter = placeOf(kFileEditId);
  EXPECT_EQ(tabsAfter.right, tabsBefore.right);
  EXPECT_EQ(tabsAfter.bottom, tabsBefore.bottom);
  EXPECT_EQ(fileAfter.right, fileBefore.right);
  // 80 pixels is laid out again.
  SendMessageW(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(80, 400));
  EXPECT_NE(placeOf(kTabsId).right, tabsBefore.right);
}

// The shell's dialogs themselves, answered as a user would.
TEST_F(MainDialogTest, BrowsingOpensTheChosenWorkbook) {
  FileDialogAnswer answer{GetCurrentThreadId(), workbook};
  const HANDLE helper = CreateThread(nullptr, 0, answerFileDialog, &answer, 0, nullptr);
  SendMessageW(dialog, WM_COMMAND, kBrowseButtonId, 0);
  WaitForSingleObject(helper, 15000);
  CloseHandle(helper);
  ASSERT_TRUE(answer.answered);
  EXPECT_EQ(windowText(state.fileEdit), workbook);
  EXPECT_TRUE(state.statement.ok);
}

TEST_F(MainDialogTest, ExportAsksForTheFileAndAddsTheCsvExtension) {
  load();
  selectTab(2);
  const std::u16string typed = windowsPath(testTempPath("typed-without-extension"));
  FileDialogAnswer answer{GetCurrentThreadId(), typed};
  const HANDLE helper = CreateThread(nullptr, 0, answerFileDialog, &answer, 0, nullptr);
  SendMessageW(dialog, WM_COMMAND, kExportButtonId, 0);
  WaitForSingleObject(helper, 15000);
  CloseHandle(helper);
  ASSERT_TRUE(answer.answered);
  EXPECT_EQ(readFile(typed + u".csv"),
            csvExportBytes(columnTitles(TableId::Trades),
                           rowsGrid(buildTradeRows(state.report, state.tradeSort))));
}

}  // namespace
