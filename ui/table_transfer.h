#pragma once
// Taking a table out of the dialog: the export file written from what a list
// shows. The dialog's copy and export members (ui/main_dialog.h) are defined
// beside it.
#include <windows.h>

#include <string>
#include <string_view>

// Writes the list's titles and every row as the CSV export to `path`: to a
// temporary file beside it first, which replaces it only once it is whole.
// False when that cannot be written or moved; the target is then untouched.
bool writeTableCsv(HWND list, const std::u16string& path);

// The text of the box that turns down an export over the loaded workbook.
inline constexpr std::u16string_view kExportOverWorkbookText =
    u"Nie mo\u017cna zapisa\u0107 eksportu CSV w miejscu wczytanego pliku XLSX.\n"
    u"Wybierz inn\u0105 nazw\u0119 pliku.";
