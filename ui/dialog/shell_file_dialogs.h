#pragma once
// The shell's open-file and save-file dialogs, owned by a window.
#include <windows.h>

#include <string>
#include <vector>

// The chosen workbooks (one or several) under `title`; none when cancelled or
// when anything fails.
std::vector<std::u16string> askOpenPaths(HWND owner, const wchar_t* title);

// The chosen export file ("csv" added when no extension is typed); empty when
// cancelled or when anything fails. `suggestedName` is offered in the name field.
std::u16string askSavePath(HWND owner, const std::u16string& suggestedName = {});
