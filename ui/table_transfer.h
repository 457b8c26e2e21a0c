#pragma once
// Taking a table out of the dialog: the export file written from what a list shows.
#include <windows.h>

#include <string>

// Writes the list's titles and every row as the CSV export to `path`. False
// when the file cannot be opened, written or closed; a partly written file is
// then removed.
bool writeTableCsv(HWND list, const std::u16string& path);
