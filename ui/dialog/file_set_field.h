#pragma once
// The file field and the set of workbooks it shows: opening, adding, dropping, removing one, reloading.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/dialog/dialog_state.h"

// The field's text and its tooltip (every path in full) for `files`.
void showFileSet(MainDialog& dialog, const std::vector<std::u16string>& files);

// "Przeglądaj...": the chosen workbooks replace the set.
void browseForFiles(MainDialog& dialog);
// "Dodaj plik...": the chosen workbooks join the loaded set.
void addFilesToSet(MainDialog& dialog);
// WM_DROPFILES: every dropped file, in place of the set. Frees the drop.
void loadDroppedFiles(MainDialog& dialog, HDROP drop);
// F5: the set being loaded, else the loaded one, read again from disk.
void reloadFileSet(MainDialog& dialog);

// The field's context menu: with more than one file loaded, a separator and
// one item per file that takes it out of the set.
void appendRemoveFileItems(HMENU menu, const MainDialog& dialog);
bool isRemoveFileCommand(int id);
// The set without the chosen file is loaded; the file stays when that fails.
INT_PTR onRemoveFileCommand(MainDialog& dialog, int id);
