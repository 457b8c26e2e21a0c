#pragma once
// The shell's open-file and save-file dialogs, owned by a window.
#include <windows.h>

#include <string>

// The chosen workbook; empty when cancelled or when anything fails.
std::u16string askOpenPath(HWND owner);

// The chosen export file ("csv" added when no extension is typed); empty when
// cancelled or when anything fails. `suggestedName` is offered in the name field.
std::u16string askSavePath(HWND owner, const std::u16string& suggestedName = {});
