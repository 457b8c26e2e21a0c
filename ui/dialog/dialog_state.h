#pragma once
// The main dialog's data: its controls, one state per table, and what its workers share with it.
#include <windows.h>

#include <array>
#include <atomic>
#include <cstddef>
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
#include "ui/decisions/rates_status.h"
#include "ui/decisions/set_rates.h"
#include "ui/theme/high_contrast_colors.h"
#include "ui/tables/column_widths.h"
#include "ui/tables/open_position_table.h"
#include "ui/tables/sort_order.h"
#include "ui/tables/sorted_table.h"
#include "ui/decisions/report_offer.h"
#include "ui/decisions/tab_pages.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_rows.h"

struct LoadJob;
struct ExportJob;
struct RatesJob;
struct SetRatesJob;
struct SetRatesResult;

// The dialog's six tables, each once: the page it is on, its control, the sort
// it opens with and how a column click changes it (null: the table does not
// sort). Every pass over the tables goes through these, in the order of their pages.
struct TableView {
  TableId table;
  Page page;
  int controlId;
  SortState initialSort;
  SortState (*clickColumn)(SortState state, std::int32_t column);
};
std::span<const TableView> tableViews();
const TableView& tableView(TableId table);

// What the dialog keeps of one table.
struct TableState {
  HWND list = nullptr;
  std::span<const ColumnSpec> columns;
  SortState sort;  // of the sortable tables
  // The owner-data tables keep no items and ask for every text they draw,
  // which this order of the report's rows answers (the sorted tables).
  SortedTable rows;
  // What a list that holds its items shows, so a refill writes only what
  // changed (the summary and tax lists).
  TableRows shown;
  // The column widths measured once per load: a filter only drops rows, so no
  // column gets wider than over the whole statement (the measured tables).
  std::vector<int> widths;
  UserWidths userWidths;  // until the next load
};
using TableStates = std::array<TableState, kTableCount>;

// Every table with its columns, its opening sort and no rows.
TableStates startingTableStates();

// Plain data: the handlers are free functions taking it, each declared in the
// header of the file that defines it.
struct MainDialog {
  HINSTANCE instance = nullptr;
  HWND hwnd = nullptr;
  HWND tabs = nullptr;
  TableStates tables = startingTableStates();  // by TableId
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
  // Loaded at the end of the dialog's set-up when not empty.
  std::vector<std::u16string> initialFiles;
  // Where the remembered settings live; empty (as in tests) remembers nothing.
  std::u16string settingsPath;
  // Newest first, at most five; a set of files is one entry (see recentEntryOfSet).
  std::vector<std::u16string> recentFiles;
  HWND focusBeforeLoad = nullptr;  // the data control a load took the focus from
  HHOOK shortcutHook = nullptr;  // the keyboard shortcuts' filter while the dialog lives
  std::int32_t currentTab = 0;
  // A remembered maximised place, put back once the dialog is first shown.
  bool maximizeWhenShown = false;
  double lastAutoValue = 0.0;  // the portfolio value the dialog itself last wrote
  // Said in the status line before the figures: that the value field held no
  // number; it stays until the user changes the value (see valueNoteAfter).
  std::u16string statusNote;
  std::u16string writtenValueText;  // what the dialog itself last wrote into the value field
  // The files `statement` came from (none before the first good load): the
  // file field shows them again when a later load fails or is cancelled.
  std::vector<std::u16string> loadedFiles;
  // The loaded portfolio's accounts by their place; empty when one is loaded
  // (the tables then have no "Rachunek" column).
  std::vector<std::u16string> accountNames;
  // Said first in the status line while the set is loaded: that its exports
  // name different people, how many records differed between exports.
  std::u16string setNote;
  // The load running on its worker thread, shared with it; null when none runs.
  std::shared_ptr<LoadJob> pendingLoad;
  std::uint32_t loadTickets = 0;
  // The table export writing on its worker thread; null when none runs.
  std::shared_ptr<ExportJob> pendingExport;
  std::uint32_t exportTickets = 0;
  // The loaded account's NBP rates, and their worker while it runs (null when none).
  AccountRates accountRates;
  std::shared_ptr<RatesJob> pendingRates;
  std::uint32_t ratesTickets = 0;
  // A loaded set's currencies to convert and their rates, the worker while
  // it runs, and its answer that came during a load, shown should that fail.
  std::vector<SetCurrencyRates> setRates;
  std::shared_ptr<SetRatesJob> pendingSetRates;
  std::shared_ptr<SetRatesResult> setRatesDuringLoad;
  bool setConverted = false;  // the set shown has an account converted at them
  HWND taxNote = nullptr;   // the line above the tax table
  bool hasTaxNote = false;  // the line has a text: the tax table starts below it
  // GetTickCount64 when a load or an export last ended or was stopped; none
  // before the first. An Escape soon after it was meant for that work.
  std::optional<std::uint64_t> workEndedAt;
  // Text widths already measured in the lists' font, by shape (digits as the widest one).
  std::unordered_map<std::u16string, int> measuredWidths;
  // "Otwarte pozycje", an owner-data list too: the shown positions as indices
  // into the statement's, from their base order (by symbol, then open date,
  // made once per load), each cell written when the list draws it.
  std::vector<std::size_t> openBaseOrder;
  OpenPositionView openPositions;
  int taxFittedWidth = -1;  // the tax list's client width when its columns were last fitted
  // The tooltips of the column headers, the chart's info lines and the status
  // line; owned by the dialog, so it goes with it.
  HWND figureTips = nullptr;
  // Opens the guide F1 has chosen; true when it opened. Null: the shell's
  // "open" for the file (tests put their own here).
  bool (*openGuideFile)(const std::u16string& path) = nullptr;
  // The report page saved last, while the status line offers to open it.
  ReportOffer reportOffer;
  // Opens that page in the browser; true when it opened. Null: the shell's
  // "open" (tests put their own here).
  bool (*openReportFile)(const std::u16string& path) = nullptr;
};

TableState& tableState(MainDialog& dialog, TableId table);
const TableState& tableState(const MainDialog& dialog, TableId table);

// The list that shows `table`.
HWND tableList(const MainDialog& dialog, TableId table);

// The table that `window` shows; none for a window that is none of the six lists.
std::optional<TableId> tableOfList(const MainDialog& dialog, HWND window);

// Whether `window` is one of the six lists.
bool isTableList(const MainDialog& dialog, HWND window);

// Whether a load runs on its worker (see loadFile).
bool isLoading(const MainDialog& dialog);

// A load or an export ended or was stopped just now.
void noteWorkEnded(MainDialog& dialog);

// How long ago a load or an export last ended; none when none has.
std::optional<std::uint64_t> msSinceWorkEnded(const MainDialog& dialog);
