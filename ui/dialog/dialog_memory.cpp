// Restores and saves the dialog's remembered settings, and the recent-file menu.
#include "ui/dialog/dialog_memory.h"

#include <commctrl.h>

#include <optional>
#include <vector>

#include "cpi/cpi_update.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/decisions/dialog_settings.h"
#include "ui/decisions/file_set.h"
#include "ui/dialog/file_set_field.h"
#include "ui/dialog/dialog_tabs.h"
#include "ui/dialog/dialog_window_layout.h"
#include "ui/decisions/tab_pages.h"
#include "ui/list_views/window_text.h"

namespace {

// Carries the dialog's settings between the MainDialog and a text file, and serves the file
// field's context menu of recent files. restoreSettings reads the file into the table states, the
// tab control, the window's place and the files to load first; saveSettings gathers those values
// from the live window again. Both do nothing until settingsPath is set. The menu hangs on a
// subclass of the edit: a choice comes back to the dialog as a command id, which
// isRecentFileCommand recognises and onRecentFileCommand turns into an index into recentFiles.
constexpr UINT_PTR kRecentMenuSubclass = 1;

// Where the settings keep each sortable table's key.
struct RememberedSort {
  TableId table;
  // A pointer to member, so that one loop can read or write the right field of any DialogSettings.
  // An empty optional means the file held no key for the table.
  std::optional<SortState> DialogSettings::*sort;
};
// Restoring and saving both walk this list, so a sort is remembered only for a table that has an
// entry here.
constexpr RememberedSort kRememberedSorts[] = {
    {TableId::Symbols, &DialogSettings::symbolSort},
    {TableId::Trades, &DialogSettings::tradeSort},
    {TableId::CashFlows, &DialogSettings::cashSort},
    {TableId::OpenPositions, &DialogSettings::openPositionSort},
};

BOOL CALLBACK addWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless cbSize holds the structure's size.
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& work = info.rcWork;
    reinterpret_cast<std::vector<Rect>*>(areas)->push_back(
        Rect{work.left, work.top, work.right, work.bottom});
  }
  // TRUE goes on with the enumeration, so a monitor whose information cannot be had is left out
  // without losing the rest.
  return TRUE;
}

std::vector<Rect> monitorWorkAreas() {
  std::vector<Rect> areas;
  // The callback runs before this call returns, so handing it the address of a local vector is
  // sound.
  EnumDisplayMonitors(nullptr, nullptr, addWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

bool isExistingFile(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(asWide(path));
  // The failure value has every bit set, the directory bit too, but it is compared by itself
  // first. A folder does not count as a file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A recent entry's files are all there (a set opens only whole).
bool isEveryFileThere(std::u16string_view entry) {
  const FileSet files = fileSetOfRecentEntry(entry);
  for (const std::u16string& path : files) {
    if (!isExistingFile(path)) return false;
  }
  // An entry that yields no files counts as missing, although the loop found nothing wrong with
  // it.
  return !files.empty();
}

// Tries the remembered rectangle first, carried from its saved DPI to the present one. When
// restoredWindowRect gives none, the window gets a first-time place on the work area nearest to
// the old one, still maximised if it was. With no work area either, it stays where it is.
void restorePlacement(MainDialog& dialog, const WindowPlacementSetting& remembered) {
  const std::vector<Rect> workAreas = monitorWorkAreas();
  // An older file kept no DPI: its place was taken at this one.
  const int savedDpi = remembered.dpi > 0 ? remembered.dpi : dialog.dpi;
  if (const std::optional<Rect> place = restoredWindowRect(
          remembered.normal, savedDpi, dialog.dpi, minimumWindowSize(dialog), workAreas)) {
    placeRemembered(dialog, *place, remembered.maximized);
  } else if (const std::optional<Rect> work = nearestWorkArea(remembered.normal, workAreas)) {
    placeRemembered(dialog, firstPlaceOn(dialog, *work), remembered.maximized);
  }
}

void appendRecentMenuItem(HMENU menu, const RecentMenuItem& item) {
  const UINT enabled = item.enabled ? MF_ENABLED : MF_GRAYED;
  switch (item.kind) {
    case RecentMenuKind::File:
      // The id carries the entry's index: item.file 2 gives kRecentFileFirstCommand + 2, and
      // onRecentFileCommand subtracts the same base.
      AppendMenuW(menu, MF_STRING | enabled,
                  static_cast<UINT_PTR>(kRecentFileFirstCommand) + item.file, asWide(item.text));
      break;
    case RecentMenuKind::Separator: AppendMenuW(menu, MF_SEPARATOR, 0, nullptr); break;
    case RecentMenuKind::ClearList:
      AppendMenuW(menu, MF_STRING | enabled, kRecentClearCommand, asWide(item.text));
      break;
    case RecentMenuKind::NoFiles: AppendMenuW(menu, MF_STRING | enabled, 0, asWide(item.text)); break;
  }
}

void showRecentFilesMenu(HWND edit, HWND dialog, LPARAM at) {
  // The window's user data must hold the MainDialog pointer; while it is null no menu opens.
  const auto* state = reinterpret_cast<const MainDialog*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
  if (state == nullptr) return;
  // The cast to short keeps the sign, since a monitor left of or above the primary one has
  // negative coordinates: a low word of 65336 means x = -200.
  POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  if (at == -1) {  // from the keyboard: below the field's left edge
    RECT field{};
    GetWindowRect(edit, &field);
    point = POINT{field.left, field.bottom};
  }
  const HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  // The files are looked up on disk each time the menu opens, so the items follow what exists at
  // that moment.
  for (const RecentMenuItem& item : recentFilesMenu(state->recentFiles, isEveryFileThere)) {
    appendRecentMenuItem(menu, item);
  }
  appendRemoveFileItems(menu, *state);
  // The choice arrives as WM_COMMAND, as from any menu.
  TrackPopupMenuEx(menu, TPM_RIGHTBUTTON | TPM_NOANIMATION, point.x, point.y, dialog, nullptr);
  DestroyMenu(menu);
}

LRESULT CALLBACK fileFieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR dialog) {
  // Answered here and not passed on, otherwise the edit would show its own context menu as well.
  if (message == WM_CONTEXTMENU) {
    showRecentFilesMenu(edit, reinterpret_cast<HWND>(dialog), lParam);
    return 0;
  }
  // A subclass has to be taken off before its window is gone. The message still goes on below, so
  // that the edit can finish its own clean-up.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, fileFieldProc, id);
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

std::u16string dialogSettingsPath() {
  // The cache's folder, made when missing.
  const std::u16string cache = cpiCachePath();
  const std::size_t slash = cache.find_last_of(u'\\');
  // Without a backslash there is no folder to use, which covers an empty cache path too; the empty
  // result turns remembering off.
  if (slash == std::u16string::npos) return {};
  return cache.substr(0, slash + 1) + u"settings.txt";
}

void restoreSettings(MainDialog& dialog) {
  if (dialog.settingsPath.empty()) return;
  const DialogSettings settings = readDialogSettings(dialog.settingsPath);
  for (const RememberedSort& remembered : kRememberedSorts) {
    // A missing key leaves the table the opening sort it got from startingTableStates.
    if (const std::optional<SortState>& sort = settings.*remembered.sort) {
      tableState(dialog, remembered.table).sort = *sort;
    }
  }
  dialog.recentFiles = settings.recentFiles;
  if (settings.selectedTab) {
    SendMessageW(dialog.tabs, TCM_SETCURSEL, static_cast<WPARAM>(*settings.selectedTab), 0);
    // TCM_SETCURSEL sends no selection notification, so the page has to be switched by hand.
    switchTab(dialog);
  }
  if (settings.placement) restorePlacement(dialog, *settings.placement);
  // Files given at the start win. Otherwise only the newest entry is tried: when one of its files
  // is gone, no older entry takes its place.
  if (dialog.initialFiles.empty() && !dialog.recentFiles.empty() &&
      isEveryFileThere(dialog.recentFiles.front())) {
    dialog.initialFiles = fileSetOfRecentEntry(dialog.recentFiles.front());
  }
}

void saveSettings(const MainDialog& dialog) {
  if (dialog.settingsPath.empty() || dialog.hwnd == nullptr) return;
  DialogSettings settings;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (GetWindowPlacement(dialog.hwnd, &placement)) {
    // The rectangle of the restored window, even while it is maximised or minimised.
    const RECT& r = placement.rcNormalPosition;
    // A window minimised from the maximised state counts as maximised, because that is how it
    // would come back.
    const bool maximized =
        placement.showCmd == SW_SHOWMAXIMIZED ||
        (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED) != 0);
    settings.placement =
        WindowPlacementSetting{Rect{r.left, r.top, r.right, r.bottom}, maximized, dialog.dpi};
  }
  // A tab number that has no page is not written.
  if (pageOfTab(dialog.currentTab)) settings.selectedTab = dialog.currentTab;
  for (const RememberedSort& remembered : kRememberedSorts) {
    settings.*remembered.sort = tableState(dialog, remembered.table).sort;
  }
  settings.recentFiles = dialog.recentFiles;
  (void)writeDialogSettings(dialog.settingsPath, settings);
}

void attachRecentFilesMenu(MainDialog& dialog) {
  if (dialog.fileEdit == nullptr) return;
  // The dialog's handle travels as the subclass's reference data, so dialog.hwnd must be set
  // before this call.
  SetWindowSubclass(dialog.fileEdit, fileFieldProc, kRecentMenuSubclass,
                    reinterpret_cast<DWORD_PTR>(dialog.hwnd));
}

bool isRecentFileCommand(int id) {
  // kRecentFileEndCommand is one past the last file id.
  return (id >= kRecentFileFirstCommand && id < kRecentFileEndCommand) || id == kRecentClearCommand;
}

INT_PTR onRecentFileCommand(MainDialog& dialog, int id) {
  if (id == kRecentClearCommand) {
    dialog.recentFiles.clear();  // written at the close, as every setting
    return TRUE;
  }
  const auto index = static_cast<std::size_t>(id - kRecentFileFirstCommand);
  // An id beyond the list opens nothing, yet is reported as handled.
  if (index >= dialog.recentFiles.size()) return TRUE;
  // A copy: the load reorders the list.
  loadFiles(dialog, fileSetOfRecentEntry(dialog.recentFiles[index]));
  return TRUE;
}
