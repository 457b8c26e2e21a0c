// The dialog procedure: set-up, tabs, and one small handler per message.
#include "ui/dialog/main_dialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "cpi/cpi_update.h"
#include "text/window_post.h"
#include "ui/workers/background_export.h"
#include "ui/workers/background_load.h"
#include "ui/workers/background_rates.h"
#include "ui/dialog/chart_keeping.h"
#include "ui/dialog/chart_page.h"
#include "ui/dialog/column_resizing.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/dialog_dpi.h"
#include "ui/dialog/dialog_memory.h"
#include "ui/dialog/dialog_state.h"
#include "ui/dialog/dialog_tabs.h"
#include "ui/dialog/dialog_shortcuts.h"
#include "ui/dialog/dialog_window_layout.h"
#include "ui/dialog/figure_tooltips.h"
#include "ui/dialog/file_set_field.h"
#include "ui/dialog/portfolio_rates.h"
#include "ui/dialog/served_rows.h"
#include "ui/dialog/report_saving.h"
#include "ui/dialog/shell_file_dialogs.h"
#include "ui/dialog/status_line.h"
#include "ui/decisions/dialog_keys.h"
#include "ui/decisions/tab_pages.h"
#include "ui/decisions/table_menu.h"
#include "ui/dialog/table_transfer.h"
#include "ui/dialog/table_views.h"
#include "ui/dialog/tax_rates.h"
#include "ui/dialog/theme.h"
#include "ui/list_views/window_text.h"

namespace {

// Null until onInitDialogMessage has stored the pointer; dialogProc leaves messages that come
// earlier to the default handling.
MainDialog* dialogOf(HWND window) {
  return reinterpret_cast<MainDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void setDialogIcon(MainDialog& dialog) {
  // LR_SHARED leaves the icon to the system, so it is never destroyed here; a size of 0 by 0 with
  // LR_DEFAULTSIZE means the system's icon size. The one handle serves as both the big and the
  // small icon.
  const HANDLE icon = LoadImageW(dialog.instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 0,
                                 0, LR_DEFAULTSIZE | LR_SHARED);
  if (icon == nullptr) return;
  SendMessageW(dialog.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(dialog.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

UINT_PTR tableMenuCommandId(TableMenuCommand command) {
  // The menu's ids are the base plus the enum's value; showContextMenu compares the chosen id with
  // the kCopy... constants, so these have to keep to the same numbering.
  return static_cast<UINT_PTR>(kTableMenuCommandBase + static_cast<int>(command));
}

void showContextMenu(MainDialog& dialog, HWND list) {
  const std::optional<TableId> table = tableOfList(dialog, list);
  if (!table) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  const HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  for (const TableMenuItem& item : tableMenuItems(*table)) {
    const std::u16string text(item.text);
    AppendMenuW(menu, 0, tableMenuCommandId(item.command), asWide(text));
  }
  // TPM_RETURNCMD hands the chosen id back here instead of sending WM_COMMAND, so onCommand does
  // not see it. The answer is 0 when the menu is dismissed, and then nothing is copied.
  const BOOL chosen = TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NOANIMATION,
                                       cursor.x, cursor.y, dialog.hwnd, nullptr);
  DestroyMenu(menu);
  if (chosen == kCopySelectedCommand) copyRows(dialog, list, false);
  if (chosen == kCopyAllCommand) copyRows(dialog, list, true);
  if (chosen == kCopyWithTitlesCommand) copyRowsWithTitles(dialog, list);
}

// A double click on "Symbole" shows that symbol's trades.
void drillDownToSymbol(MainDialog& dialog) {
  const HWND symbolList = tableList(dialog, TableId::Symbols);
  // Searching from -1 starts before the first row. The answer is -1 when no row is selected, as
  // after a double click on the empty part of the list.
  const LRESULT row =
      SendMessageW(symbolList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
  if (row < 0) return;
  const std::u16string symbol = listCellText(symbolList, static_cast<int>(row), 0);
  if (symbol.empty()) return;
  // The edit's change notification recomputes the report before this returns.
  setWindowText(dialog.symbolEdit, symbol);
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so onNotify will not switch the page: switchTab has to
  // be called by hand. The cast relies on the values of Page being the tabs' positions.
  SendMessageW(dialog.tabs, TCM_SETCURSEL, static_cast<WPARAM>(Page::Trades), 0);
  switchTab(dialog);
}

// Escape, from whichever control has the focus (IDCANCEL).
void onEscape(MainDialog& dialog) {
  // The facts are gathered here and escapeAction picks one action from them, so a single press
  // does one thing, such as cancelling a load, and not also closing the window.
  const EscapeState state{isLoading(dialog), isExporting(dialog),
                          GetWindowTextLengthW(dialog.symbolEdit) == 0, msSinceWorkEnded(dialog)};
  switch (escapeAction(state)) {
    case EscapeAction::CancelLoad: cancelLoad(dialog); break;
    case EscapeAction::CancelExport: cancelExport(dialog); break;
    // Emptying the edit raises its change notification, which recomputes.
    case EscapeAction::ClearSymbolFilter: SetWindowTextW(dialog.symbolEdit, L""); break;
    case EscapeAction::Ignore: break;
    case EscapeAction::Close: EndDialog(dialog.hwnd, 0); break;
  }
}

INT_PTR onCommand(MainDialog& dialog, int id, int code) {
  switch (id) {
    // Enter in a dialog arrives as IDOK when no other default button is set, so it recalculates
    // just as the button does.
    case IDOK:
    case kRecalcButtonId:
      recalculate(dialog);
      return TRUE;
    case kYearComboId:
      // A combo box also reports opening, closing and focus changes through WM_COMMAND; a new
      // choice is the one that recalculates.
      if (code != CBN_SELCHANGE) return FALSE;
      recalculate(dialog);
      return TRUE;
    case kSymbolEditId:
      if (code != EN_CHANGE) return FALSE;
      requestRecalculation(dialog);
      return TRUE;
    case kClearButtonId:
      // Emptying the edit raises its change notification, which recomputes.
      SetWindowTextW(dialog.symbolEdit, L"");
      // The click left the focus on the button; this puts it back where the next symbol is typed.
      SetFocus(dialog.symbolEdit);
      return TRUE;
    case kBrowseButtonId:
      browseForFiles(dialog);
      return TRUE;
    case kAddFileButtonId:
      addFilesToSet(dialog);
      return TRUE;
    case kExportButtonId:
      exportCsv(dialog);
      return TRUE;
    case kReportButtonId:
      saveReport(dialog);
      return TRUE;
    case IDCANCEL:
      onEscape(dialog);
      return TRUE;
    default:
      // These ids are told apart by a test function, not by a case label. A new fixed id must stay
      // out of their ranges, since the cases above are matched first.
      if (isRecentFileCommand(id)) return onRecentFileCommand(dialog, id);
      if (isRemoveFileCommand(id)) return onRemoveFileCommand(dialog, id);
      return FALSE;
  }
}

INT_PTR onTableNotify(MainDialog& dialog, const NMHDR& header, LPARAM lParam) {
  switch (header.code) {
    case LVN_GETDISPINFOW:
      // The list asks for a cell's text when it needs it; the answer is written into the structure
      // behind lParam, which is why this one is not const.
      serveCellText(dialog, header.hwndFrom, *reinterpret_cast<NMLVDISPINFOW*>(lParam));
      return TRUE;
    case LVN_ODFINDITEMW:
      // A dialog procedure hands a notification's answer over in DWLP_MSGRESULT.
      SetWindowLongPtrW(dialog.hwnd, DWLP_MSGRESULT,
                        findTypedRow(dialog, header.hwndFrom,
                                     *reinterpret_cast<const NMLVFINDITEMW*>(lParam)));
      return TRUE;
    case LVN_COLUMNCLICK:
      sortByColumn(dialog, header.hwndFrom, reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
      return TRUE;
    case NM_CUSTOMDRAW:
      // The handler's own result is passed on, since what custom drawing answers depends on the
      // stage of the painting.
      return onTableCustomDraw(dialog, *reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    case NM_RCLICK:
      showContextMenu(dialog, header.hwndFrom);
      return TRUE;
    case NM_DBLCLK:
      // On "Symbole" a double click opens the symbol's trades; on the other tables it copies the
      // selected rows, like the menu's command.
      if (header.hwndFrom == tableList(dialog, TableId::Symbols)) {
        drillDownToSymbol(dialog);
      } else {
        copyRows(dialog, header.hwndFrom, false);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR onNotify(MainDialog& dialog, LPARAM lParam) {
  const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
  // Notifications are sorted by the window that sent them: first the tabs, then a list's header,
  // then the list. Those from other windows get FALSE and the default handling.
  if (header.hwndFrom == dialog.tabs && header.code == TCN_SELCHANGE) {
    switchTab(dialog);
    return TRUE;
  }
  if (isTableHeader(dialog, header.hwndFrom)) return onTableHeaderNotify(dialog, header, lParam);
  if (isTableList(dialog, header.hwndFrom)) return onTableNotify(dialog, header, lParam);
  return FALSE;
}

INT_PTR onSize(MainDialog& dialog, WPARAM kind, LPARAM size) {
  // A minimised window reports a client area of 0 by 0; a layout for that size would squash the
  // controls.
  if (kind == SIZE_MINIMIZED) return TRUE;
  // The order matters: the lists take their new widths, then the last columns are fitted to them,
  // and then the tooltips read the header items' final places.
  layoutControls(dialog, LOWORD(size), HIWORD(size));
  refitLastColumns(dialog);
  refreshFigureTooltips(dialog);
  return TRUE;
}

INT_PTR onDropFiles(MainDialog& dialog, HDROP drop) {
  loadDroppedFiles(dialog, drop);
  return TRUE;
}

// WM_INITDIALOG: the controls found and set up, the window placed, the
// remembered settings back, the inflation update started, a first file loaded.
void onInitDialog(MainDialog& dialog) {
  const HWND hwnd = dialog.hwnd;
  // Made before the workers are started below, because startCpiUpdate is given it for its answer.
  dialog.posts = std::make_shared<WindowPost>(hwnd);
  dialog.tabs = GetDlgItem(hwnd, kTabsId);
  for (const TableView& view : tableViews()) {
    // The lists must be known before the columns, the tooltips and the theme are set up, since
    // those steps reach them through the table state.
    tableState(dialog, view.table).list = GetDlgItem(hwnd, view.controlId);
  }
  dialog.fileEdit = GetDlgItem(hwnd, kFileEditId);
  dialog.valueEdit = GetDlgItem(hwnd, kValueEditId);
  dialog.symbolEdit = GetDlgItem(hwnd, kSymbolEditId);
  dialog.clearButton = GetDlgItem(hwnd, kClearButtonId);
  dialog.yearCombo = GetDlgItem(hwnd, kYearComboId);
  DragAcceptFiles(hwnd, TRUE);
  setDialogIcon(dialog);
  const UINT windowDpi = GetDpiForWindow(hwnd);
  // A failed query gives 0, which would scale sizes to nothing; 96 is the unscaled DPI. It is set
  // this early because later steps, such as the tooltip's wrapping width, use it.
  dialog.dpi = windowDpi > 0 ? static_cast<int>(windowDpi) : 96;
  applyDialogFont(dialog);
  insertTabs(dialog);
  setUpTableColumns(dialog);
  createChartChild(dialog);
  // Comes after the columns and the chart exist: a header gets one tool for each title it has now,
  // and the chart's lines get theirs if its window is there.
  createFigureTooltips(dialog);
  createTaxNote(dialog);
  // Pages drawn over the tab control's display area must stay above it.
  SetWindowPos(dialog.tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The first page shown is the summary, so the tables of the other pages start hidden.
  for (const TableView& view : tableViews()) {
    if (view.page != Page::Summary) ShowWindow(tableList(dialog, view.table), SW_HIDE);
  }
  // Applied once the lists, the chart and the tooltip window have been created, so that there is
  // something to colour.
  applyTheme(dialog);
  updateStatus(dialog);
  placeFirstTime(dialog);
  attachRecentFilesMenu(dialog);
  installShortcuts(dialog);
  // After the defaults above, so that what was remembered has the last word over them.
  restoreSettings(dialog);
  // No thread, no message: the chart then keeps the built-in figures.
  (void)startCpiUpdate(dialog.posts, dialog.cpiUpdateRunning);
  // The value is what a user types first; the file comes by button, drop or
  // menu. Set before a first load, which hands it back when it is done.
  SetFocus(dialog.valueEdit);
  loadFiles(dialog, dialog.initialFiles);
}

INT_PTR onInitDialogMessage(HWND window, LPARAM lParam) {
  auto* dialog = reinterpret_cast<MainDialog*>(lParam);
  if (dialog != nullptr) {
    dialog->hwnd = window;
    // Stored before the set-up runs, because moving the window and filling its controls sends
    // messages back through dialogProc, which finds the dialog by this pointer. The pointer is not
    // owned here, so the caller's MainDialog must outlive the window.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
    onInitDialog(*dialog);
    return FALSE;  // the set-up has set the focus
  }
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled before the pointer is looked up, as this is the message that brings it.
  if (message == WM_INITDIALOG) return onInitDialogMessage(window, lParam);
  MainDialog* dialog = dialogOf(window);
  if (dialog == nullptr) return FALSE;
  switch (message) {
    case WM_SIZE:
      return onSize(*dialog, wParam, lParam);
    case WM_DPICHANGED:
      return onDpiChanged(*dialog, wParam, lParam);
    case WM_DPI_SETTLED:
      return onDpiSettled(*dialog);
    case WM_SHOWWINDOW:
      onShowWindow(*dialog, wParam != FALSE);
      // FALSE lets the default handling go on with the showing.
      return FALSE;
    case WM_SHOW_MAXIMIZED:
      return onShowMaximized(*dialog);
    case WM_GETMINMAXINFO:
      fillSizeLimits(*dialog, *reinterpret_cast<MINMAXINFO*>(lParam));
      return FALSE;  // the default handling follows with the filled values
    case WM_SETTINGCHANGE:
      return onSettingChange(*dialog, wParam, lParam);
    case WM_SYSCOLORCHANGE:
      return onSysColorChange(*dialog);
    case WM_CTLCOLOREDIT:
      // For the WM_CTLCOLOR messages a dialog procedure returns the brush itself, not through
      // DWLP_MSGRESULT; 0 leaves the default colours.
      return onEditColor(*dialog, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return onControlColor(*dialog, reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
      // The low word is the id of the control or menu item, the high word the notification code
      // that onCommand checks for the year list and the symbol field.
      return onCommand(*dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY:
      return onNotify(*dialog, lParam);
    case WM_CONTEXTMENU:
      return onChartContextMenu(*dialog, reinterpret_cast<HWND>(wParam), lParam);
    case WM_CPI_READY:
      return onCpiReady(*dialog, lParam);
    case WM_COLUMN_RESIZED:
      return onColumnResized(*dialog, wParam, lParam);
    case WM_DROPFILES:
      return onDropFiles(*dialog, reinterpret_cast<HDROP>(wParam));
    case WM_LOAD_PROGRESS:
      onLoadProgress(*dialog, static_cast<int>(wParam), static_cast<std::uint32_t>(lParam));
      return TRUE;
    case WM_LOAD_DONE:
      // A progress message carries two plain numbers, but this one carries a whole result behind
      // lParam. takePosted turns it back into an object, so the type named here has to be the one
      // the worker posted.
      onLoadDone(*dialog, takePosted<LoadResult>(lParam));
      return TRUE;
    case WM_EXPORT_PROGRESS:
      onExportProgress(*dialog, static_cast<int>(wParam), static_cast<std::uint32_t>(lParam));
      return TRUE;
    case WM_EXPORT_DONE:
      onExportDone(*dialog, takePosted<ExportResult>(lParam));
      return TRUE;
    case WM_RATES_READY:
      onRatesReady(*dialog, takePosted<RatesResult>(lParam));
      return TRUE;
    case WM_SET_RATES_READY:
      onSetRatesReady(*dialog, takePosted<SetRatesResult>(lParam));
      return TRUE;
    case WM_TIMER:
      return onTimer(*dialog, wParam);
    case WM_DESTROY:
      // The child windows still exist during WM_DESTROY, so the settings can be read from the
      // controls; they are saved before onDestroy takes the dialog's state down.
      removeShortcuts(*dialog);
      saveSettings(*dialog);
      onDestroy(*dialog);
      return FALSE;
    case WM_CLOSE:
      // EndDialog ends the modal loop, which DestroyWindow would not do; the WM_DESTROY that
      // follows saves the settings.
      EndDialog(window, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
