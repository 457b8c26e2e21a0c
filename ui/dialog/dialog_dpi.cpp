// The control font at the dialog's DPI and the answer to a change of DPI.
#include "ui/dialog/dialog_dpi.h"

#include <cstddef>
#include <string_view>

#include "chart/chart_window.h"
#include "ui/decisions/dialog_font.h"
#include "ui/dialog/figure_tooltips.h"
#include "ui/dialog/dialog_window_layout.h"
#include "ui/dialog/table_views.h"

namespace {

using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);

// RtlGetVersion gives the real version, where GetVersionEx answers according to the program's
// manifest. Any failure counts as an older Windows. The module handle is not released, because
// GetModuleHandleW adds no reference.
bool askWindows11() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return false;
  const auto getVersion = reinterpret_cast<RtlGetVersionFunction>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  if (getVersion == nullptr) return false;
  OSVERSIONINFOW info{};
  // The size has to be filled in before the call, which tells the structure's form by it.
  info.dwOSVersionInfoSize = sizeof(info);
  if (getVersion(&info) != 0) return false;
  return isWindows11Version(info.dwMajorVersion, info.dwBuildNumber);
}

}  // namespace

bool isWindows11OrLater() {
  // Asked once per run; later calls return the stored answer.
  static const bool answer = askWindows11();
  return answer;
}

void applyDialogFont(MainDialog& dialog) {
  static const bool windows11 = isWindows11OrLater();
  LOGFONTW font{};
  font.lfHeight = dialogFontHeight(dialog.dpi);
  font.lfQuality = CLEARTYPE_QUALITY;
  const std::u16string_view face = dialogFontFace(windows11);
  // LF_FACESIZE is 32, so at most 31 characters are copied; the zeroed structure supplies the
  // terminator.
  const std::size_t length = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
  for (std::size_t i = 0; i < length; ++i) font.lfFaceName[i] = static_cast<wchar_t>(face[i]);
  const HFONT made = CreateFontIndirectW(&font);
  if (made == nullptr) return;  // the font in use stays
  // WM_SETFONT hands over no ownership: a control goes on drawing with the handle it was given. So
  // each direct child, and then the tooltips, get the new font before the old one is freed at the
  // end.
  for (HWND child = GetWindow(dialog.hwnd, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
  }
  setFigureTooltipsFont(dialog, made);
  // No control uses the old font any more.
  dialog.dialogFont.reset(made);
}

INT_PTR onDpiChanged(MainDialog& dialog, WPARAM wParam, LPARAM lParam) {
  // The high word is the vertical DPI, equal to the horizontal one in the low word; 144 means 150%
  // scaling. A zero leaves the DPI as it was.
  const int dpi = HIWORD(wParam);
  if (dpi > 0) dialog.dpi = dpi;
  if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
    SetWindowPos(dialog.hwnd, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Posted rather than called, so that the font and the layout are set after the system's own
  // scaling, which would otherwise change them again.
  PostMessageW(dialog.hwnd, WM_DPI_SETTLED, 0, 0);
  // The system's default handling follows: it scales the dialog's own units
  // and the controls the layout does not move.
  return FALSE;
}

// dialog.dpi already holds the new value here. The font goes first, so that the columns are
// measured with it in place, and the client area is read only now that the window has its new
// size.
INT_PTR onDpiSettled(MainDialog& dialog) {
  applyDialogFont(dialog);
  remeasureColumns(dialog);
  RECT client{};
  GetClientRect(dialog.hwnd, &client);
  layoutControls(dialog, client.right - client.left, client.bottom - client.top);
  invalidateChart(dialog.chart);
  return TRUE;
}
