#pragma once
// What the dialog remembers between runs: read when it opens, written to the settings file when it closes.
#include <windows.h>

#include <string>

#include "ui/dialog/dialog_state.h"

// The settings file, beside the inflation cache:
// "settings.txt" in the roaming application-data folder "tavren"; empty when
// that folder is unknown.
std::u16string dialogSettingsPath();

// At the end of the set-up, before the first load: the sort keys, the tab, the
// window's place (only where it is still visible) and, unless a file was given,
// the last opened file when it still exists. Nothing when settingsPath is empty.
void restoreSettings(MainDialog& dialog);

// WM_DESTROY: writes what is remembered; a file that cannot be written is not reported.
void saveSettings(const MainDialog& dialog);

// The file field's context menu lists the recent files.
void attachRecentFilesMenu(MainDialog& dialog);

// WM_COMMAND of a recent-file menu item: opens that file, or empties the list
// ("Wyczyść listę"). False for other ids.
bool isRecentFileCommand(int id);
INT_PTR onRecentFileCommand(MainDialog& dialog, int id);
