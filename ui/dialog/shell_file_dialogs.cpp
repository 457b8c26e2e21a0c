// IFileOpenDialog and IFileSaveDialog; the thread is a single-threaded COM apartment.
#include "ui/dialog/shell_file_dialogs.h"

#include <objbase.h>
#include <shobjidl.h>

#include "text/wide_view.h"

namespace {

// The file-system path the user confirmed in the dialog; empty otherwise.
std::u16string chosenPath(IFileDialog& dialog, HWND owner) {
  if (FAILED(dialog.Show(owner))) return {};
  IShellItem* item = nullptr;
  if (FAILED(dialog.GetResult(&item)) || item == nullptr) return {};
  std::u16string path;
  PWSTR name = nullptr;
  if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name)) && name != nullptr) {
    path.assign(asU16(name));
    CoTaskMemFree(name);
  }
  item->Release();
  return path;
}

void addOptions(IFileDialog& dialog, FILEOPENDIALOGOPTIONS added) {
  FILEOPENDIALOGOPTIONS options = 0;
  if (SUCCEEDED(dialog.GetOptions(&options))) dialog.SetOptions(options | added);
}

}  // namespace

std::u16string askOpenPath(HWND owner) {
  IFileDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IFileDialog, reinterpret_cast<void**>(&dialog))) ||
      dialog == nullptr) {
    return {};
  }
  addOptions(*dialog, FOS_FORCEFILESYSTEM);
  const COMDLG_FILTERSPEC types[] = {{L"Pliki Excel (*.xlsx)", L"*.xlsx"}, {L"Wszystkie pliki", L"*.*"}};
  dialog->SetFileTypes(2, types);
  dialog->SetTitle(L"Otw\u00f3rz eksport QVM");
  std::u16string path = chosenPath(*dialog, owner);
  dialog->Release();
  return path;
}

std::u16string askSavePath(HWND owner, const SaveFileType& type,
                           const std::u16string& suggestedName) {
  IFileSaveDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IFileSaveDialog, reinterpret_cast<void**>(&dialog))) ||
      dialog == nullptr) {
    return {};
  }
  addOptions(*dialog, FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM);
  dialog->SetTitle(type.title);
  dialog->SetDefaultExtension(type.extension);
  const COMDLG_FILTERSPEC types[] = {{type.typeName, type.pattern}, {L"Wszystkie pliki", L"*.*"}};
  dialog->SetFileTypes(2, types);
  if (!suggestedName.empty()) dialog->SetFileName(asWide(suggestedName));
  std::u16string path = chosenPath(*dialog, owner);
  dialog->Release();
  return path;
}
