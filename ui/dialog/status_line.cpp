// Writes the dialog's status line.
#include "ui/dialog/status_line.h"

#include "ui/dialog/control_ids.h"
#include "ui/decisions/status_text.h"
#include "ui/list_views/window_text.h"

// Overwrites whatever stands there, including a report offer; callers that must not cover a load's
// text check isLoading first.
void setStatusText(const MainDialog& dialog, const std::u16string& text) {
  setWindowText(GetDlgItem(dialog.hwnd, kStatusId), text);
}

void updateStatus(const MainDialog& dialog) {
  // The notes form two groups: set and value notes, then the rates of the single account and of
  // the set.
  setStatusText(dialog, statusText(dialog.report, dialog.statement,
                                   joinedStatusNotes(dialog.setNote, dialog.statusNote),
                                   joinedStatusNotes(
                                       ratesStatusText(dialog.accountRates, dialog.statement.currency),
                                       setRatesStatusText(dialog.setRates))));
}
