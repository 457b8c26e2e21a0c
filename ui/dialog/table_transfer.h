#pragma once
// A table out of the dialog: the clipboard copy of a list's rows and the CSV export, read back from the list.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/dialog/dialog_state.h"

struct ExportResult;

// The selected rows of `list`, or all of them, on the clipboard as lines of
// tab-separated cells; with no row to copy the clipboard stays as it was.
void copyRows(const MainDialog& dialog, HWND list, bool all);

// "Kopiuj z nagłówkami": the selected rows, or all when none is, under the
// column titles, every cell as a spreadsheet reads it (spreadsheetCellText).
void copyRowsWithTitles(const MainDialog& dialog, HWND list);

// "Eksport CSV": asks where, then writes the shown tab's table there beside
// the window thread (startTableExport).
void exportCsv(MainDialog& dialog);

// Starts a worker thread that copies the rows `list` shows and writes them as
// the CSV export to `path`, with its progress in the status line; the target
// is replaced only by the complete file. False (nothing started) for a list
// that is none of the six. The button rests while it runs.
bool startTableExport(MainDialog& dialog, HWND list, const std::u16string& path);
bool isExporting(const MainDialog& dialog);
// The export's worker copies the shown table first: everything that changes
// the report, the statement or a shown order waits for that copy here.
void waitForExportCopy(const MainDialog& dialog);
// Escape while it runs: the target stays as it was.
void cancelExport(MainDialog& dialog);
void onExportProgress(MainDialog& dialog, int percent, std::uint32_t ticket);
// The file could not be written: the error box. Either way the button works again.
void onExportDone(MainDialog& dialog, std::unique_ptr<ExportResult> result);
// "Eksport CSV" works unless a load or an export runs; "Zapisz raport..." follows it.
void updateExportButton(const MainDialog& dialog);

// The list that "Eksport CSV" writes; null on "Wykres".
HWND exportTable(const MainDialog& dialog);

// Writes what `list` shows as the CSV export to `path` on this thread, as the
// export's worker does: to a temporary file beside it first, which replaces it
// only once it is whole. False when that cannot be written or moved (the
// target is then untouched), or for a list that is none of the six.
bool writeTableCsv(const MainDialog& dialog, HWND list, const std::u16string& path);

// No file the dialog writes may replace a loaded workbook or the one the file
// field names: true, after a box saying so (naming what would have been
// saved, such as "raportu"), when `path` is one of them.
bool turnedDownOverWorkbook(const MainDialog& dialog, const std::u16string& path,
                            std::u16string_view what);

// The text of the box that turns down an export over the loaded workbook.
inline constexpr std::u16string_view kExportOverWorkbookText =
    u"Nie mo\u017cna zapisa\u0107 eksportu CSV w miejscu wczytanego pliku XLSX.\n"
    u"Wybierz inn\u0105 nazw\u0119 pliku.";
