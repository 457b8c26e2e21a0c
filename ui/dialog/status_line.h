#pragma once
// The dialog's status line: a text of a running job, or what the loaded report says.
#include <string>

#include "ui/dialog/dialog_state.h"

void setStatusText(const MainDialog& dialog, const std::u16string& text);

// The status line from the report, the statement and the value field's note.
void updateStatus(const MainDialog& dialog);
