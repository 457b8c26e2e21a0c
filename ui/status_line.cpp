// Writes the dialog's status line.
#include "ui/status_line.h"

#include "ui/control_ids.h"
#include "ui/status_text.h"
#include "ui/window_text.h"

// Puts the text that statusText builds from the dialog's report, statement and note into the
// control with id kStatusId.
void setStatusText(const MainDialog& dialog, const std::u16string& text) {
  setWindowText(GetDlgItem(dialog.hwnd, kStatusId), text);
}

void updateStatus(const MainDialog& dialog) {
  setStatusText(dialog, statusText(dialog.report, dialog.statement, dialog.statusNote));
}
