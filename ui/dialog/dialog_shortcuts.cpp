// Runs the shortcut table's commands on the real dialog.
#include "ui/dialog/dialog_shortcuts.h"

#include <commctrl.h>

#include <string>

#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/decisions/dialog_keys.h"
#include "ui/dialog/dialog_tabs.h"
#include "ui/dialog/file_set_field.h"
#include "ui/dialog/guide_opening.h"
#include "ui/dialog/report_saving.h"
#include "ui/decisions/tab_pages.h"
#include "ui/dialog/table_transfer.h"
#include "ui/list_views/window_text.h"

namespace {

// The dialog window's mark: the MainDialog whose shortcuts it takes.
constexpr wchar_t kShortcutOwnerProperty[] = L"tavren.shortcuts";

// The high bit says the key is down; the low bit is only the toggle state. GetKeyState answers for
// the moment of the message being handled, so a modifier released since then still counts.
bool isKeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The MainDialog behind a window of the dialog, or null for any other window
// (a message box, a file dialog, another program's dialog).
MainDialog* ownerDialog(HWND window) {
  // GA_ROOT climbs the parents but not the owners. A message box owned by the dialog is therefore
  // its own root, carries no mark, and keeps its keys.
  const HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
  if (root == nullptr) return nullptr;
  return static_cast<MainDialog*>(GetPropW(root, kShortcutOwnerProperty));
}

// Gathers what dialogKeyAction needs to know besides the key, asked afresh for each key press.
KeyPlace placeOf(const MainDialog& dialog, HWND focus) {
  KeyPlace place;
  place.inTable = isTableList(dialog, focus);
  place.comboDroppedDown = SendMessageW(dialog.yearCombo, CB_GETDROPPEDSTATE, 0, 0) != 0;
  // The button's own state decides, so the shortcut is available exactly when the button is; a
  // missing button counts as disabled.
  place.exportAvailable = IsWindowEnabled(GetDlgItem(dialog.hwnd, kExportButtonId)) != FALSE;
  place.reportAvailable = IsWindowEnabled(GetDlgItem(dialog.hwnd, kReportButtonId)) != FALSE;
  place.reportOfferStands = reportOfferShown(dialog);
  return place;
}

void showNeighbourTab(MainDialog& dialog, bool forward) {
  const int current = static_cast<int>(SendMessageW(dialog.tabs, TCM_GETCURSEL, 0, 0));
  SendMessageW(dialog.tabs, TCM_SETCURSEL,
               static_cast<WPARAM>(neighbourTab(current, kTabCount, forward)), 0);
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so without this call the old page would stay in view.
  switchTab(dialog);
}

void selectAllRows(HWND list) {
  LVITEMW state{};
  // The mask limits the change to the selection, so the focused row stays as it is. Index -1 below
  // applies it to all rows in one message.
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
}

// `focus` is the window the key was meant for; the copy and select-all actions take it as the list
// to work on.
void run(MainDialog& dialog, DialogKeyAction action, HWND focus) {
  switch (action) {
    case DialogKeyAction::NextTab: showNeighbourTab(dialog, true); break;
    case DialogKeyAction::PreviousTab: showNeighbourTab(dialog, false); break;
    // As the buttons do, so that each command has one path.
    case DialogKeyAction::OpenFile:
      SendMessageW(dialog.hwnd, WM_COMMAND, MAKEWPARAM(kBrowseButtonId, BN_CLICKED), 0);
      break;
    case DialogKeyAction::AddFiles:
      SendMessageW(dialog.hwnd, WM_COMMAND, MAKEWPARAM(kAddFileButtonId, BN_CLICKED), 0);
      break;
    case DialogKeyAction::ExportTable:
      SendMessageW(dialog.hwnd, WM_COMMAND, MAKEWPARAM(kExportButtonId, BN_CLICKED), 0);
      break;
    case DialogKeyAction::Reload:
      // The files as they are on disk now, such as this month's export under the same name.
      reloadFileSet(dialog);
      break;
    case DialogKeyAction::CopySelectedRows: copyRows(dialog, focus, false); break;
    case DialogKeyAction::CopyRowsWithTitles: copyRowsWithTitles(dialog, focus); break;
    case DialogKeyAction::SelectAllRows: selectAllRows(focus); break;
    case DialogKeyAction::OpenGuide: openGuide(dialog); break;
    case DialogKeyAction::SaveReport:
      SendMessageW(dialog.hwnd, WM_COMMAND, MAKEWPARAM(kReportButtonId, BN_CLICKED), 0);
      break;
    case DialogKeyAction::OpenSavedReport: openOfferedReport(dialog); break;
    case DialogKeyAction::None: break;
  }
}

LRESULT CALLBACK shortcutFilter(int code, WPARAM wParam, LPARAM lParam) {
  auto* message = reinterpret_cast<MSG*>(lParam);
  // Keys pressed with Alt, and F10, arrive as WM_SYSKEYDOWN. A key in an open menu comes with
  // MSGF_MENU instead and is passed on untouched.
  if (code == MSGF_DIALOGBOX && message != nullptr &&
      (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN)) {
    if (MainDialog* dialog = ownerDialog(message->hwnd)) {
      const KeyPress key{static_cast<unsigned>(message->wParam), isKeyDown(VK_CONTROL),
                         isKeyDown(VK_SHIFT), isKeyDown(VK_MENU)};
      const DialogKeyAction action = dialogKeyAction(key, placeOf(*dialog, message->hwnd));
      if (action != DialogKeyAction::None) {
        run(*dialog, action, message->hwnd);
        return TRUE;  // handled: the dialog manager does not see it
      }
    }
  }
  // Everything not handled goes to the next hook, including a key that maps to no action.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void installShortcuts(MainDialog& dialog) {
  // A second call changes nothing; removeShortcuts sets the hook to null, after which it can be
  // installed again.
  if (dialog.shortcutHook != nullptr) return;
  // The mark is set before the hook, so the filter can find its dialog from the first key on. It
  // holds the address of `dialog`, which must therefore stay in place until removeShortcuts.
  SetPropW(dialog.hwnd, kShortcutOwnerProperty, &dialog);
  dialog.shortcutHook =
      SetWindowsHookExW(WH_MSGFILTER, shortcutFilter, nullptr, GetCurrentThreadId());
}

// Must run while dialog.hwnd is still a window, since the mark is taken off it.
void removeShortcuts(MainDialog& dialog) {
  if (dialog.shortcutHook == nullptr) return;
  RemovePropW(dialog.hwnd, kShortcutOwnerProperty);
  UnhookWindowsHookEx(dialog.shortcutHook);
  dialog.shortcutHook = nullptr;
}
