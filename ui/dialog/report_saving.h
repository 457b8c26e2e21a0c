#pragma once
// "Zapisz raport...": the report page of what the dialog shows, saved, then offered to open.
#include <windows.h>

#include <string>

#include "ui/dialog/dialog_state.h"

// Asks where (never over the workbook), writes the page, and offers it in the
// status line; the error box when it cannot be written.
void saveReport(MainDialog& dialog);

// Writes the page of the loaded set, the chosen year and the symbol filter to
// `path` through a temporary file beside it; false, the target untouched,
// when nothing is loaded or it cannot be written.
bool writeReportPage(const MainDialog& dialog, const std::u16string& path);

// Enter while the offer stands: the page in the default browser. The offer is
// used up either way; a failure says so in the status line.
void openOfferedReport(MainDialog& dialog);

// Whether the status line still offers the saved page.
bool reportOfferShown(const MainDialog& dialog);

// "Zapisz raport..." works unless a load or an export runs.
void updateReportButton(const MainDialog& dialog);
