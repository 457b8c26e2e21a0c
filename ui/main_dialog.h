#pragma once
// The main dialog's state, its set-up and tabs, and its dialog procedure.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/report.h"
#include "chart/chart_view.h"
#include "chart/gdi_object.h"
#include "cpi/cpi_update.h"
#include "statement/records.h"
#include "text/window_post.h"
#include "ui/high_contrast_colors.h"
#include "ui/open_position_table.h"
#include "ui/sort_order.h"
#include "ui/sorted_table.h"
#include "ui/tab_pages.h"
#include "ui/table_columns.h"
#include "ui/table_rows.h"

struct LoadJob;
struct ExportJob;

// Plain data: the handlers are free functions taking it, each declared in the
// header of the file that defines it.
struct MainDialog {
  HINSTANCE instance = nullptr;
  HWND hwnd = nullptr;
  HWND tabs = nullptr;
  HWND summaryList = nullptr;
  HWND symbolList = nullptr;
  HWND tradeList = nullptr;
  HWND cashList = nullptr;
  HWND taxList = nullptr;
  HWND openList = nullptr;  // "Otwarte pozycje"
  HWND fileEdit = nullptr;
  HWND valueEdit = nullptr;
  HWND symbolEdit = nullptr;
  HWND clearButton = nullptr;
  HWND yearCombo = nullptr;
  ChartView chart;  // the chart child's state; its address is the child's creation parameter
  // Set while this dialog's inflation update runs; its thread holds it as well.
  CpiUpdateFlag cpiUpdateRunning = std::make_shared<std::atomic<bool>>(false);
  // How the workers (load, export, inflation update) hand their results to
  // this window; made with the window, closed when it goes.
  std::shared_ptr<WindowPost> posts;
  OwnedGdiObject<HFONT> dialogFont;  // freed at WM_DESTROY, as the brushes
  int dpi = 96;  // the window's DPI: the font and the tables' pixel sizes follow it
  // The theme in force: the controls' brush and colours.
  OwnedGdiObject<HBRUSH> ctlBrush;
  OwnedGdiObject<HBRUSH> fieldBrush;  // behind the edits the user types into
  COLORREF fieldColor = RGB(255, 255, 255);
  COLORREF bgColor = RGB(245, 245, 245);
  COLORREF textColor = RGB(16, 16, 16);
  bool dark = false;
  // Set while high contrast is on: the system colours the tables and the chart use.
  std::optional<SystemColors> highContrast;
  Statement statement;
  Report report;
  std::u16string initialPath;  // loaded at the end of the dialog's set-up when not empty
  // Where the remembered settings live; empty (as in tests) remembers nothing.
  std::u16string settingsPath;
  std::vector<std::u16string> recentFiles;  // newest first, at most five
  HWND focusBeforeLoad = nullptr;  // the data control a load took the focus from
  HHOOK shortcutHook = nullptr;  // the keyboard shortcuts' filter while the dialog lives
  SortState symbolSort = kInitialSymbolSort;
  SortState tradeSort = kInitialTradeSort;
  SortState cashSort = kInitialCashSort;
  SortState openPositionSort = kInitialOpenPositionSort;
  std::int32_t currentTab = 0;
  // A remembered maximised place, put back once the dialog is first shown.
  bool maximizeWhenShown = false;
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
  // The load running on its worker thread, shared with it; null when none runs.
  std::shared_ptr<LoadJob> pendingLoad;
  std::uint32_t loadTickets = 0;
  // The table export writing on its worker thread; null when none runs.
  std::shared_ptr<ExportJob> pendingExport;
  std::uint32_t exportTickets = 0;
  // The record tables' column widths, measured once per load: a filter only
  // drops rows, so no column gets wider than over the whole statement.
  std::vector<int> tradeWidths;
  std::vector<int> cashWidths;
  std::vector<int> openWidths;
  // Text widths already measured in the lists' font, by shape (digits as the widest one).
  std::unordered_map<std::u16string, int> measuredWidths;
  // What the summary and tax lists hold, so a refill writes only what changed.
  TableRows summaryShown;
  TableRows taxShown;
  // "Otwarte pozycje", an owner-data list too: the shown positions as indices
  // into the statement's, from their base order (by symbol, then open date,
  // made once per load), each cell written when the list draws it.
  std::vector<std::size_t> openBaseOrder;
  OpenPositionView openPositions;
  int taxFittedWidth = -1;  // the tax list's client width when its columns were last fitted
};

// The dialog's six table lists, each once: the table it shows, the page it is
// on, its control and where the dialog keeps its handle. Every pass over the
// lists goes through these, in the order of their pages.
struct TableView {
  TableId table;
  Page page;
  int controlId;
  HWND MainDialog::*list;
};
std::span<const TableView> tableViews();

// The list that shows `table`.
HWND tableList(const MainDialog& dialog, TableId table);

// Whether `window` is one of the six lists.
bool isTableList(const MainDialog& dialog, HWND window);

// The selected tab's page is shown, the other pages hidden.
void switchTab(MainDialog& dialog);

// The procedure of DIALOG 1000; WM_INITDIALOG carries the MainDialog pointer.
// The modal program and the tests' modeless dialogs share it.
INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
