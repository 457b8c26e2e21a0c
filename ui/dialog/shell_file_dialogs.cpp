// IFileOpenDialog and IFileSaveDialog; the thread is a single-threaded COM apartment.
#include "ui/dialog/shell_file_dialogs.h"

#include <objbase.h>
#include <shobjidl.h>

#include <utility>

#include "text/wide_view.h"

namespace {

// The item's file-system path; empty when it has none.
std::u16string pathOfItem(IShellItem& item) {
  std::u16string path;
  PWSTR name = nullptr;
  // GetDisplayName allocates the string and the caller owns it, so it is copied into `path` and
  // then released with CoTaskMemFree. An item without a file-system path makes the call fail and
  // leaves the result empty.
  if (SUCCEEDED(item.GetDisplayName(SIGDN_FILESYSPATH, &name)) && name != nullptr) {
    path.assign(asU16(name));
    CoTaskMemFree(name);
  }
  return path;
}

// The file-system path the user confirmed in the dialog; empty otherwise.
std::u16string chosenPath(IFileDialog& dialog, HWND owner) {
  // Show returns a failure code when the user cancels as well as on an error, so both give an
  // empty path.
  if (FAILED(dialog.Show(owner))) return {};
  IShellItem* item = nullptr;
  if (FAILED(dialog.GetResult(&item)) || item == nullptr) return {};
  std::u16string path = pathOfItem(*item);
  // GetResult hands over a reference that must be released here, once the path has been copied
  // out.
  item->Release();
  return path;
}

// Every file-system path the user confirmed in the open dialog, in its order.
std::vector<std::u16string> chosenPaths(IFileOpenDialog& dialog, HWND owner) {
  if (FAILED(dialog.Show(owner))) return {};
  IShellItemArray* items = nullptr;
  // With multiple selection allowed the results come through GetResults as an array; GetResult
  // serves a single choice.
  if (FAILED(dialog.GetResults(&items)) || items == nullptr) return {};
  std::vector<std::u16string> paths;
  DWORD count = 0;
  // A failed count becomes 0 instead of an early return, so the array is still released below.
  if (FAILED(items->GetCount(&count))) count = 0;
  for (DWORD i = 0; i < count; ++i) {
    IShellItem* item = nullptr;
    // One unreadable item is skipped and the rest are kept, so the result may hold fewer paths
    // than the user selected.
    if (FAILED(items->GetItemAt(i, &item)) || item == nullptr) continue;
    std::u16string path = pathOfItem(*item);
    if (!path.empty()) paths.push_back(std::move(path));
    item->Release();
  }
  items->Release();
  return paths;
}

void addOptions(IFileDialog& dialog, FILEOPENDIALOGOPTIONS added) {
  // SetOptions replaces the whole set of flags, so the present ones are read first and the new
  // ones joined to them. If they cannot be read, the dialog keeps its defaults.
  FILEOPENDIALOGOPTIONS options = 0;
  if (SUCCEEDED(dialog.GetOptions(&options))) dialog.SetOptions(options | added);
}

}  // namespace

std::vector<std::u16string> askOpenPaths(HWND owner, const wchar_t* title) {
  IFileOpenDialog* dialog = nullptr;
  // COM must already be initialised on the calling thread, or the creation fails and the result is
  // the same empty list as a cancel.
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IFileOpenDialog, reinterpret_cast<void**>(&dialog))) ||
      dialog == nullptr) {
    return {};
  }
  // Everything is set before chosenPaths shows the dialog, since Show blocks until the user closes
  // it.
  addOptions(*dialog, FOS_FORCEFILESYSTEM | FOS_ALLOWMULTISELECT);
  const COMDLG_FILTERSPEC types[] = {{L"Pliki Excel (*.xlsx)", L"*.xlsx"}, {L"Wszystkie pliki", L"*.*"}};
  // The 2 is the length of `types` and must change with it.
  dialog->SetFileTypes(2, types);
  dialog->SetTitle(title);
  std::vector<std::u16string> paths = chosenPaths(*dialog, owner);
  dialog->Release();
  return paths;
}

std::u16string askSavePath(HWND owner, const SaveFileType& type,
                           const std::u16string& suggestedName) {
  IFileSaveDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IFileSaveDialog, reinterpret_cast<void**>(&dialog))) ||
      dialog == nullptr) {
    return {};
  }
  // The overwrite question is asked by the dialog itself, so a path returned for an existing file
  // has been confirmed and callers do not ask again.
  addOptions(*dialog, FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM);
  dialog->SetTitle(type.title);
  // The extension is given without a dot: with "html", a typed "raport" comes back as
  // "raport.html".
  dialog->SetDefaultExtension(type.extension);
  const COMDLG_FILTERSPEC types[] = {{type.typeName, type.pattern}, {L"Wszystkie pliki", L"*.*"}};
  dialog->SetFileTypes(2, types);
  if (!suggestedName.empty()) dialog->SetFileName(asWide(suggestedName));
  std::u16string path = chosenPath(*dialog, owner);
  dialog->Release();
  return path;
}
