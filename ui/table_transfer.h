#pragma once
// A table out of the dialog: the clipboard copy of a list's rows and the CSV export, read back from the list.
#include <windows.h>

#include <string>
#include <string_view>

#include "ui/main_dialog.h"

// The selected rows of `list`, or all of them, on the clipboard as lines of
// tab-separated cells; with no row to copy the clipboard stays as it was.
void copyRows(const MainDialog& dialog, HWND list, bool all);

// "Eksport CSV": asks where, then writes the shown tab's table there.
void exportCsv(const MainDialog& dialog);

// The list that "Eksport CSV" writes; null on "Wykres".
HWND exportTable(const MainDialog& dialog);

// Writes the list's titles and every row as the CSV export to `path`: to a
// temporary file beside it first, which replaces it only once it is whole.
// False when that cannot be written or moved; the target is then untouched.
bool writeTableCsv(HWND list, const std::u16string& path);

// The text of the box that turns down an export over the loaded workbook.
inline constexpr std::u16string_view kExportOverWorkbookText =
    u"Nie mo\u017cna zapisa\u0107 eksportu CSV w miejscu wczytanego pliku XLSX.\n"
    u"Wybierz inn\u0105 nazw\u0119 pliku.";
