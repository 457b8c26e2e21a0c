#pragma once
// Resource and control identifiers of the main dialog, as res/tavren.rc gives them.

constexpr int kMainDialogResource = 1000;
constexpr int kIconResource = 100;
// The user's guide (docs/pomoc.md) as built in, for F1 when no pomoc.md lies beside the program.
constexpr int kGuideResource = 300;

constexpr int kFileEditId = 200;
constexpr int kBrowseButtonId = 201;
constexpr int kValueEditId = 202;
constexpr int kRecalcButtonId = 203;
constexpr int kYearComboId = 204;
constexpr int kValueLabelId = 205;  // names the account's currency
constexpr int kTabsId = 210;
constexpr int kSummaryListId = 211;
constexpr int kTradeListId = 212;
constexpr int kCashListId = 213;
constexpr int kSymbolListId = 215;
constexpr int kTaxListId = 216;
constexpr int kOpenPositionListId = 217;
constexpr int kDividendCountryListId = 218;
constexpr int kStatusId = 220;
constexpr int kExportButtonId = 221;
constexpr int kReportButtonId = 222;  // "Zapisz raport..."
constexpr int kSymbolEditId = 230;
constexpr int kClearButtonId = 231;
constexpr int kAddFileButtonId = 232;  // "Dodaj plik...": adds workbooks to the loaded set

// Commands of the tables' context menu: 40000 + TableMenuCommand.
constexpr int kTableMenuCommandBase = 40000;
constexpr int kCopySelectedCommand = 40001;
constexpr int kCopyAllCommand = 40002;
constexpr int kCopyWithTitlesCommand = 40003;

// Commands of the chart's context menu: 40200 + ChartMenuCommand.
constexpr int kChartMenuCommandBase = 40200;

// The recent files in the file field's context menu: the first and one after
// the last (five at most).
constexpr int kRecentFileFirstCommand = 40101;
constexpr int kRecentFileEndCommand = 40106;
constexpr int kRecentClearCommand = 40110;  // "Wyczyść listę"
// The same menu's items that take one file out of a loaded set: the first
// and one after the last.
constexpr int kRemoveFileFirstCommand = 40200;
constexpr int kRemoveFileEndCommand = 40300;
