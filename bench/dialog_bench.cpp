// Times what the user waits for in the real main dialog under Wine, against references from the same run.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "analysis/report.h"
#include "statement/import.h"
#include "support/record_rows.h"
#include "text/unicode.h"
#include "text/wide_view.h"
#include "ui/workers/background_export.h"
#include "ui/workers/background_load.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/main_dialog.h"
#include "ui/tables/table_builders.h"
#include "ui/dialog/table_transfer.h"

// Usage: dialog_bench.exe EXPORT.xlsx
//
// With the export: the load after a drop (and the longest message the window handles meanwhile,
// which is how long any input waits), a keystroke in the symbol filter, a column click, the CSV
// export of the trades beside the window (and the longest wait of a WM_NULL sent meanwhile),
// keystrokes and clicks on as many open positions as closed ones, and the close. The references: the import alone, the report computation alone, and the trades filled item
// by item into a plain list (up to 100,000 of them). The aims follow the export's size.

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy because sorting reorders it. An even count averages the two middle values: 4, 1, 3,
// 2 gives 2.5. No values give 0.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The empty case comes first because max_element would return the end iterator, which must not be
// dereferenced.
double largest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Empties the queue without waiting for more. IsDialogMessageW dispatches what it accepts, so a
// message it took must not be dispatched a second time.
void pump(HWND dialog) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessageW(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

// Paints everything that was invalidated, as the next frame on screen would.
void paint(HWND dialog) {
  // Without RDW_INVALIDATE, areas that are still valid cost nothing. The painting is done before
  // the call returns, so a clock read afterwards includes it.
  RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The paths, each ended by a null, then one more null, as the shell hands them over.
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

// Handles the dialog's messages until its load has ended; the longest single
// message is the longest that input waited meanwhile.
struct LoadWait {
  double longestMessage = 0;
  double handover = 0;  // the result's message: the new workbook shown
};

// Takes one message at a time so that each can be timed by itself, and stops as soon as isLoading
// turns false; whatever is still queued then is left for a later pump.
LoadWait waitForLoad(HWND dialog, const MainDialog& state) {
  LoadWait wait;
  MSG message;
  while (isLoading(state)) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Sleeps until input arrives, but for 5 ms at most, so that isLoading is asked again even
      // when no message comes. Spinning instead would take processor time from the load being
      // measured. The sleep does not count as message time, because the clock starts after a
      // message has been fetched.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      continue;
    }
    const Clock::time_point start = Clock::now();
    if (!IsDialogMessageW(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    const double took = millisecondsSince(start);
    wait.longestMessage = std::max(wait.longestMessage, took);
    if (message.message == WM_LOAD_DONE) wait.handover = took;
  }
  return wait;
}

// Aims by the export's size: the sample, 100,000 positions, or a full sheet.
struct Aims {
  double load = 1500, keystroke = 100, click = 50, close = 100, message = 100;
};

Aims aimsFor(std::size_t positions) {
  Aims aims;
  // Both bounds are exclusive: 999 positions aim at 20 ms, 1,000 and 500,000 keep the default 100
  // ms, and 500,001 aim at 250 ms. The other aims do not change with the size.
  if (positions < 1000) aims.keystroke = 20;
  if (positions > 500000) aims.keystroke = 250;
  return aims;
}

// A set of exports dropped at once, three times: drop to tables filled, the
// longest message meanwhile, and (the first time) filter keystrokes over the
// joined records.
struct SetTimes {
  std::vector<double> loads, messages, keystrokes;
  std::size_t positions = 0;
};

// The symbol edit's text changed by one character, as one keystroke does.
void typeTowards(const MainDialog& state, const std::u16string& filter) {
  const int length = GetWindowTextLengthW(state.symbolEdit);
  if (filter.size() > static_cast<std::size_t>(length)) {
    SendMessageW(state.symbolEdit, WM_CHAR, filter.back(), 1);
  } else {
    SendMessageW(state.symbolEdit, WM_CHAR, VK_BACK, 1);
  }
}

HWND openDialog(MainDialog& state);

SetTimes timeSet(const std::vector<std::u16string>& paths, std::span<const char16_t* const> typed) {
  SetTimes times;
  for (int round = 0; round < 3; ++round) {
    MainDialog state;
    const HWND dialog = openDialog(state);
    if (dialog == nullptr) return times;
    const Clock::time_point start = Clock::now();
    SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(paths)), 0);
    const double dropHandled = millisecondsSince(start);
    const LoadWait wait = waitForLoad(dialog, state);
    times.loads.push_back(millisecondsSince(start));
    times.messages.push_back(std::max(dropHandled, wait.longestMessage));
    times.positions = state.statement.closedPositions.size();
    if (round == 0) {
      for (const char16_t* text : typed) {
        const Clock::time_point keyStart = Clock::now();
        typeTowards(state, text);
        times.keystrokes.push_back(millisecondsSince(keyStart));
      }
    }
    DestroyWindow(dialog);
  }
  return times;
}

// The item-by-item reference grows with the rows; beyond this it takes minutes.
constexpr std::size_t kItemByItemRows = 100000;

// Opens the dialog modeless, so that the call returns and the bench drives the messages itself;
// DialogBoxParamW, as used by runWindowMode, would keep control until the dialog ends. The dialog
// gets the address of `state`, which therefore has to outlive it. A null result means that it
// could not be created.
HWND openDialog(MainDialog& state) {
  state.instance = GetModuleHandleW(nullptr);
  const HWND dialog = CreateDialogParamW(state.instance, MAKEINTRESOURCEW(kMainDialogResource),
                                         nullptr, dialogProc, reinterpret_cast<LPARAM>(&state));
  if (dialog != nullptr) {
    ShowWindow(dialog, SW_SHOW);
    // Works off the messages that opening the window has queued, so that they are not charged to
    // the first measurement.
    pump(dialog);
  }
  return dialog;
}

void showTab(MainDialog& state, int tab) {
  // TCM_SETCURSEL sends no TCN_SELCHANGE notification, so the page has to be switched by the
  // explicit call that follows. Pumping and painting afterwards keep the cost of the switch out of
  // the next timing.
  SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
  switchTab(state);
  pump(state.hwnd);
  paint(state.hwnd);
}

// Sends the dialog the notification a list view sends its parent for a click on a column header.
// SendMessageW returns after the dialog has handled it, so the caller can time the whole reaction.
void sendColumnClick(MainDialog& state, HWND list, int column) {
  NMLISTVIEW notice{};
  notice.hdr.hwndFrom = list;
  notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  notice.hdr.code = LVN_COLUMNCLICK;
  notice.iItem = -1;
  notice.iSubItem = column;
  SendMessageW(state.hwnd, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

// A second thread asks the dialog whether it answers (WM_NULL) in a loop; the
// longest round trip is the longest any input waited meanwhile.
struct Pings {
  HWND dialog = nullptr;
  std::atomic<bool> stop{false};
  double longest = 0;
  int count = 0;
};

DWORD WINAPI pingDialog(void* parameter) {
  auto* pings = static_cast<Pings*>(parameter);
  while (!pings->stop) {
    DWORD_PTR result = 0;
    const Clock::time_point start = Clock::now();
    SendMessageTimeoutW(pings->dialog, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
    pings->longest = std::max(pings->longest, millisecondsSince(start));
    ++pings->count;
    Sleep(1);
  }
  return 0;
}

// The dialog's own export of the shown list, from the call to the result's
// hand-over, with the window's message loop running and being pinged.
struct ExportWait {
  double total = -1;        // -1: not written
  double startCall = 0;     // the call that copies the table and starts the worker
  double longestPing = 0;
  int pings = 0;
};

ExportWait exportThroughDialog(MainDialog& state, HWND list, const std::u16string& path) {
  ExportWait wait;
  Pings pings;
  pings.dialog = state.hwnd;
  const HANDLE pinger = CreateThread(nullptr, 0, pingDialog, &pings, 0, nullptr);
  const Clock::time_point start = Clock::now();
  const bool started = startTableExport(state, list, path);
  wait.startCall = millisecondsSince(start);
  MSG message;
  while (started && isExporting(state)) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT | QS_SENDMESSAGE);
      continue;
    }
    if (!IsDialogMessageW(state.hwnd, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  const double total = millisecondsSince(start);
  pings.stop = true;
  while (WaitForSingleObject(pinger, 5) == WAIT_TIMEOUT) pump(state.hwnd);
  CloseHandle(pinger);
  const DWORD attributes = GetFileAttributesW(asWide(path));
  if (started && attributes != INVALID_FILE_ATTRIBUTES) wait.total = total;
  wait.longestPing = pings.longest;
  wait.pings = pings.count;
  return wait;
}

// As many open positions as the export has closed ones, made from them, so
// that "Otwarte pozycje" is as long as "Transakcje".
void holdAsManyOpenPositions(MainDialog& state) {
  std::vector<OpenPosition> positions;
  positions.reserve(state.statement.closedPositions.size());
  for (const ClosedPosition& closed : state.statement.closedPositions) {
    OpenPosition p;
    p.symbol = closed.symbol;
    p.type = closed.type;
    p.volume = static_cast<double>(1 + positions.size() % 300);
    p.year = closed.year;
    p.month = closed.month;
    p.day = closed.day;
    p.openPrice = 10 + static_cast<double>(positions.size() % 977) / 7;
    p.marketPrice = p.openPrice + closed.grossPnl / p.volume;
    p.purchaseValue = p.openPrice * p.volume;
    p.commission = closed.commission;
    p.swap = closed.swap;
    p.grossPnl = closed.grossPnl;
    positions.push_back(std::move(p));
  }
  state.statement.openPositions = std::move(positions);
  state.statement.openPositionsRead = true;
  tableState(state, TableId::OpenPositions).widths.clear();
}

// The old way: every row inserted and every cell set, redraw off; then cleared.
struct ItemByItem {
  double fill = 0;
  double clear = 0;
};

// Fills a throwaway list and times the fill and the clearing apart. Creating the list and its
// columns stays outside both times, and so does painting, since nothing is pumped or painted
// before the clock is read. At most `rowLimit` rows are inserted.
ItemByItem fillItemByItem(HWND parent, const TableRows& rows, std::size_t rowLimit) {
  const HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                                    0, 0, 600, 300, parent, nullptr, nullptr, nullptr);
  for (std::size_t c = 0; c < rows.columnCount; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_SUBITEM;
    column.cx = 80;
    column.iSubItem = static_cast<int>(c);
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  ItemByItem result;
  Clock::time_point start = Clock::now();
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  std::u16string text;
  const std::size_t count = std::min(rowCount(rows), rowLimit);
  for (std::size_t row = 0; row < count; ++row) {
    // pszText needs a null-terminated, writable string, so the cell is copied into `text`; one
    // string serves all cells and keeps its capacity.
    text.assign(cellText(rows, row, 0));
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(row);
    item.pszText = asWide(text);
    const auto index = SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Column 0 is the item itself and was set by the insertion; the others are subitems, addressed
    // by the index that the insertion returned.
    for (std::size_t c = 1; c < rows.columnCount; ++c) {
      text.assign(cellText(rows, row, c));
      LVITEMW cell{};
      cell.iSubItem = static_cast<int>(c);
      cell.pszText = asWide(text);
      SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&cell));
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  result.fill = millisecondsSince(start);
  start = Clock::now();
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  result.clear = millisecondsSince(start);
  DestroyWindow(list);
  return result;
}

// Prints one result beside its aim and its reference: 30 ms against a reference of 120 ms shows as
// 0.25 x. A reference of 0 prints 0.00 instead of dividing by it. The aim is shown, not enforced:
// a missed one does not change the exit code.
void line(const char* what, double ms, double aim, double reference, const char* referenceName) {
  std::printf("%-44s %8.1f ms  (aim <= %5.0f ms)  %6.2f x %s (%.1f ms)\n", what, ms, aim,
              reference > 0 ? ms / reference : 0.0, referenceName, reference);
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: dialog_bench EXPORT.xlsx [OTHER-ACCOUNT.xlsx ...]\n");
    return 2;
  }
  const std::u16string path(asU16(argv[1]));
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                                      ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  // References: the import alone, and one report over everything.
  std::vector<double> imports;
  Statement statement;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && !imports.empty() && imports.back() > 5000) break;  // one is enough
    const Clock::time_point start = Clock::now();
    statement = loadStatement(path);
    imports.push_back(millisecondsSince(start));
  }
  if (!isLoaded(statement)) {
    std::fprintf(stderr, "the export could not be imported\n");
    return 1;
  }
  std::printf("export: %zu closed positions, %zu cash operations\n",
              statement.closedPositions.size(), statement.cashOperations.size());
  const std::size_t positions = statement.closedPositions.size();
  const Aims aims = aimsFor(positions);
  statement = Statement{};

  std::vector<double> loads, loadsPainted, loadMessages, handovers, keystrokes, keystrokesPainted,
      reports, clicks, clicksPainted, closes;
  ItemByItem itemByItem;
  ExportWait exportWait;
  std::vector<double> openKeystrokes, openClicks;
  std::size_t openPositions = 0;
  const char16_t* typed[] = {u".", u".U", u".US", u".U", u".", u"", u"P", u"PL", u"P", u"",
                             u"D", u"DE", u"DE4", u"DE", u"D", u"", u"K", u"KO", u"K", u""};
  for (int round = 0; round < 3; ++round) {
    MainDialog state;
    const HWND dialog = openDialog(state);
    if (dialog == nullptr) {
      std::fprintf(stderr, "the dialog could not be created (no display?)\n");
      return 1;
    }
    showTab(state, 2);
    Clock::time_point start = Clock::now();
    SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({path})), 0);
    const double dropHandled = millisecondsSince(start);
    const LoadWait wait = waitForLoad(dialog, state);
    loads.push_back(millisecondsSince(start));
    loadMessages.push_back(std::max(dropHandled, wait.longestMessage));
    handovers.push_back(wait.handover);
    paint(dialog);
    loadsPainted.push_back(millisecondsSince(start));
    if (!isLoaded(state.statement)) {
      std::fprintf(stderr, "the dialog could not load the export\n");
      return 1;
    }

    if (round == 0) {
      showTab(state, 1);
      // Each step changes the edit's text by one character, as one keystroke does.
      for (const char16_t* text : typed) {
        const std::u16string filter(text);
        const Clock::time_point keyStart = Clock::now();
        const std::u16string current = [&] {
          const int length = GetWindowTextLengthW(state.symbolEdit);
          std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
          GetWindowTextW(state.symbolEdit, buffer.data(), length + 1);
          return std::u16string(buffer.begin(), buffer.begin() + length);
        }();
        if (filter.size() > current.size()) {
          SendMessageW(state.symbolEdit, WM_CHAR, filter.back(), 1);
        } else {
          SendMessageW(state.symbolEdit, WM_CHAR, VK_BACK, 1);
        }
        keystrokes.push_back(millisecondsSince(keyStart));
        paint(dialog);
        keystrokesPainted.push_back(millisecondsSince(keyStart));
        Report report;
        const Clock::time_point reportStart = Clock::now();
        computeReport(state.statement, state.report.portfolioValue, filter, 0, report);
        reports.push_back(millisecondsSince(reportStart));
      }
      showTab(state, 2);
      for (int click = 0; click < 14; ++click) {
        const Clock::time_point clickStart = Clock::now();
        sendColumnClick(state, tableList(state, TableId::Trades), click % 7);
        clicks.push_back(millisecondsSince(clickStart));
        paint(dialog);
        clicksPainted.push_back(millisecondsSince(clickStart));
      }
      itemByItem =
          fillItemByItem(dialog, buildTradeRows(state.report, tableState(state, TableId::Trades).sort), kItemByItemRows);
      wchar_t temp[MAX_PATH] = {};
      GetTempPathW(MAX_PATH, temp);
      const std::u16string exportPath =
          std::u16string(asU16(temp)) + u"tavren-bench-trades.csv";
      exportWait = exportThroughDialog(state, tableList(state, TableId::Trades), exportPath);
      DeleteFileW(asWide(exportPath));

      // "Otwarte pozycje" as long as "Transakcje": keystrokes and column clicks there.
      holdAsManyOpenPositions(state);
      showTab(state, 6);
      // Their order and widths made once, as a load makes them.
      SendMessageW(dialog, WM_COMMAND, IDOK, 0);
      pump(dialog);
      openPositions = state.statement.openPositions.size();
      for (const char16_t* text : typed) {
        const std::u16string filter(text);
        const Clock::time_point keyStart = Clock::now();
        if (filter.size() > static_cast<std::size_t>(GetWindowTextLengthW(state.symbolEdit))) {
          SendMessageW(state.symbolEdit, WM_CHAR, filter.back(), 1);
        } else {
          SendMessageW(state.symbolEdit, WM_CHAR, VK_BACK, 1);
        }
        openKeystrokes.push_back(millisecondsSince(keyStart));
        paint(dialog);
      }
      for (int click = 0; click < 22; ++click) {
        const Clock::time_point clickStart = Clock::now();
        sendColumnClick(state, tableList(state, TableId::OpenPositions), click % 11);
        openClicks.push_back(millisecondsSince(clickStart));
        paint(dialog);
      }
    }
    start = Clock::now();
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    DestroyWindow(dialog);
    state = MainDialog{};
    closes.push_back(millisecondsSince(start));
  }

  const double importTime = median(imports);
  const double reportTime = median(reports);
  const std::size_t referenceRows = std::min(positions, kItemByItemRows);
  std::printf("\n");
  line("load: drop to tables filled (median of 3)", median(loads), aims.load, importTime,
       "import alone");
  line("load: drop to first paint (median of 3)", median(loadsPainted), aims.load, importTime,
       "import alone");
  line("load: longest message meanwhile (largest of 3)", largest(loadMessages), aims.message,
       importTime, "import alone");
  line("load: the result's hand-over (largest of 3)", largest(handovers), aims.message,
       importTime, "import alone");
  line("filter keystroke (median of 20)", median(keystrokes), aims.keystroke, reportTime,
       "report alone");
  line("filter keystroke, slowest of 20", largest(keystrokes), aims.keystroke, reportTime,
       "report alone");
  line("filter keystroke with paint (median of 20)", median(keystrokesPainted), aims.keystroke,
       reportTime, "report alone");
  line("column click on the trades (median of 14)", median(clicks), aims.click, itemByItem.fill,
       "item-by-item fill");
  line("column click with paint (median of 14)", median(clicksPainted), aims.click,
       itemByItem.fill, "item-by-item fill");
  line("close: WM_CLOSE to state freed (median of 3)", median(closes), aims.close,
       itemByItem.clear, "item-by-item clear");
  line("export: longest message wait (WM_NULL pings)", exportWait.longestPing, aims.message,
       exportWait.total, "whole export");
  line("export: the call that copies and starts it", exportWait.startCall, aims.message,
       exportWait.total, "whole export");
  std::printf("export of the %zu trades to CSV: %.1f ms beside the window (%d pings answered)\n",
              positions, exportWait.total, exportWait.pings);
  std::printf("open positions: %zu\n", openPositions);
  line("open positions: filter keystroke (median of 20)", median(openKeystrokes), aims.keystroke,
       reportTime, "report alone");
  line("open positions: filter keystroke, slowest", largest(openKeystrokes), aims.keystroke,
       reportTime, "report alone");
  line("open positions: column click (median of 22)", median(openClicks), aims.click,
       itemByItem.fill, "item-by-item fill");
  line("open positions: column click, slowest", largest(openClicks), aims.click,
       itemByItem.fill, "item-by-item fill");
  std::printf("reference: %zu trades item by item: fill %.1f ms, clear %.1f ms\n", referenceRows,
              itemByItem.fill, itemByItem.clear);
  if (argc > 2) {
    // The exports of other accounts beside the first: one portfolio, read in parallel.
    std::vector<std::u16string> set;
    for (int i = 1; i < argc; ++i) set.emplace_back(asU16(argv[i]));
    const SetTimes times = timeSet(set, typed);
    const double files = static_cast<double>(set.size());
    std::printf("\nset of %zu exports: %zu closed positions joined\n", set.size(), times.positions);
    line("set: drop to tables filled (median of 3)", median(times.loads), 1.5 * median(loads),
         median(loads), "one export's load");
    line("set: longest message meanwhile (largest of 3)", largest(times.messages), aims.message,
         median(times.loads), "the set's load");
    line("set: filter keystroke (median of 20)", median(times.keystrokes), files * aims.keystroke,
         median(keystrokes), "one export's keystroke");
    line("set: filter keystroke, slowest of 20", largest(times.keystrokes), files * aims.keystroke,
         median(keystrokes), "one export's keystroke");
  }
  CoUninitialize();
  return 0;
}
