// The file field's set of workbooks on the real dialog: the shell's dialog, drops, the removing menu items.
#include "ui/dialog/file_set_field.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstddef>

#include "ui/decisions/file_set.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/shell_file_dialogs.h"
#include "ui/list_views/window_text.h"
#include "ui/workers/background_load.h"

namespace {

// The file field's tool in the figure tooltips: its id is the field itself.
TOOLINFOW fieldTool(const MainDialog& dialog) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog.hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(dialog.fileEdit);
  return tool;
}

void showFieldTooltip(const MainDialog& dialog, const std::u16string& text) {
  if (dialog.figureTips == nullptr || dialog.fileEdit == nullptr) return;
  TOOLINFOW known = fieldTool(dialog);
  const bool added = SendMessageW(dialog.figureTips, TTM_GETTOOLINFOW, 0,
                                  reinterpret_cast<LPARAM>(&known)) != FALSE;
  TOOLINFOW tool = fieldTool(dialog);
  std::u16string owned = text;  // the tooltip copies it
  tool.lpszText = asWide(owned);
  SendMessageW(dialog.figureTips, added ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
               reinterpret_cast<LPARAM>(&tool));
}

// Every dropped file; each length is asked first, so no path is cut.
std::vector<std::u16string> droppedPaths(HDROP drop) {
  std::vector<std::u16string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    if (length == 0) continue;
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, i, buffer.data(), length + 1);
    paths.push_back(fromWide(buffer.c_str(), copied <= length ? copied : length));
  }
  return paths;
}

}  // namespace

void showFileSet(MainDialog& dialog, const std::vector<std::u16string>& files) {
  setWindowText(dialog.fileEdit, fileSetText(files));
  showFieldTooltip(dialog, fileSetTooltip(files));
}

void browseForFiles(MainDialog& dialog) {
  loadFiles(dialog, askOpenPaths(dialog.hwnd, L"Otw\u00f3rz eksport QVM"));
}

void addFilesToSet(MainDialog& dialog) {
  const std::vector<std::u16string> added = askOpenPaths(dialog.hwnd, L"Dodaj eksport QVM");
  if (added.empty()) return;
  loadFiles(dialog, withAddedFiles(dialog.loadedFiles, added));
}

void loadDroppedFiles(MainDialog& dialog, HDROP drop) {
  const std::vector<std::u16string> paths = droppedPaths(drop);
  DragFinish(drop);
  // No type check: a file that is no export says so in the status line.
  loadFiles(dialog, paths);
}

void reloadFileSet(MainDialog& dialog) {
  // A copy: the load replaces the pending one.
  const std::vector<std::u16string> files =
      dialog.pendingLoad != nullptr ? dialog.pendingLoad->request.paths : dialog.loadedFiles;
  loadFiles(dialog, files);
}

void appendRemoveFileItems(HMENU menu, const MainDialog& dialog) {
  const std::vector<std::u16string>& files = dialog.loadedFiles;
  if (files.size() < 2) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  const UINT enabled = dialog.pendingLoad == nullptr ? MF_ENABLED : MF_GRAYED;
  const std::size_t most = kRemoveFileEndCommand - kRemoveFileFirstCommand;
  for (std::size_t i = 0; i < files.size() && i < most; ++i) {
    const std::u16string text = removeFileMenuText(files[i]);
    AppendMenuW(menu, MF_STRING | enabled, static_cast<UINT_PTR>(kRemoveFileFirstCommand) + i,
                asWide(text));
  }
}

bool isRemoveFileCommand(int id) {
  return id >= kRemoveFileFirstCommand && id < kRemoveFileEndCommand;
}

INT_PTR onRemoveFileCommand(MainDialog& dialog, int id) {
  const auto index = static_cast<std::size_t>(id - kRemoveFileFirstCommand);
  if (index >= dialog.loadedFiles.size() || dialog.loadedFiles.size() < 2) return TRUE;
  loadFiles(dialog, withoutFile(dialog.loadedFiles, index));
  return TRUE;
}
