#pragma once
// The main dialog's state, its members and its dialog procedure.
#include <windows.h>

#include <cstdint>
#include <string>

#include "analysis/report.h"
#include "chart/chart_view.h"
#include "statement/records.h"
#include "ui/sort_order.h"
#include "ui/sorted_table.h"

struct MainDialog {
  HINSTANCE instance = nullptr;
  HWND hwnd = nullptr;
  HWND tabs = nullptr;
  HWND summaryList = nullptr;
  HWND symbolList = nullptr;
  HWND tradeList = nullptr;
  HWND cashList = nullptr;
  HWND taxList = nullptr;
  HWND fileEdit = nullptr;
  HWND valueEdit = nullptr;
  HWND symbolEdit = nullptr;
  HWND clearButton = nullptr;
  HWND yearCombo = nullptr;
  ChartView chart;  // the chart child's state; its address is the child's creation parameter
  HFONT dialogFont = nullptr;  // owned; releaseDialogObjects deletes it
  // The theme in force: the controls' brush (owned like the font) and colours.
  HBRUSH ctlBrush = nullptr;
  COLORREF bgColor = RGB(245, 245, 245);
  COLORREF textColor = RGB(16, 16, 16);
  bool dark = false;
  Statement statement;
  Report report;
  std::u16string initialPath;  // loaded at the end of the dialog's set-up when not empty
  SortState symbolSort = kInitialSymbolSort;
  SortState tradeSort = kInitialTradeSort;
  SortState cashSort = kInitialCashSort;
  std::int32_t currentTab = 0;
  double lastAutoValue = 0.0;  // the portfolio value the dialog itself last wrote
  // Said in the status line before the figures: that the value field held no number.
  std::u16string statusNote;
  // The three big tables are owner-data list views: they keep no items and
  // ask for every text they draw, which these orders of the report's rows answer.
  SortedTable symbolRows{TableId::Symbols, {}};
  SortedTable tradeRows{TableId::Trades, {}};
  SortedTable cashRows{TableId::CashFlows, {}};
  // The file `statement` came from (empty before the first good load): the
  // file field shows it again when a later load fails or is cancelled.
  std::u16string loadedPath;

  // Set-up and tabs.
  void onInitDialog();
  void switchTab();

  // Loading and recalculation.
  void loadFile(const std::u16string& path);
  void fillYearCombo();
  void recalculate();
  void updateStatus();

  // Geometry: the controls for a client size, the answer to WM_GETMINMAXINFO,
  // and the size and place when the dialog opens.
  void layoutControls(int width, int height);
  void fillSizeLimits(MINMAXINFO& limits) const;
  void placeFirstTime();

  // The five tables.
  void fillSummary();
  void fillSymbols();
  void fillTrades();
  void fillCashFlows();
  void fillTax();

  // Clipboard and export. exportTable is the list that "Eksport CSV" writes
  // (null on "Wykres").
  void copyRows(HWND list, bool all);
  void exportCsv();
  HWND exportTable() const;
};

// Deletes the font and the brush once the dialog window is gone; whoever owns
// the MainDialog calls it.
void releaseDialogObjects(MainDialog& dialog);

// The procedure of DIALOG 1000; WM_INITDIALOG carries the MainDialog pointer.
// The modal program and the tests' modeless dialogs share it.
INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
