#pragma once
// The settings file on disk: read whatever is there, write through a temporary
// file and one move, so a crash never leaves a torn file.
#include <string>

#include "ui/dialog_settings.h"

// Nothing remembered when the path is empty or the file cannot be read.
DialogSettings readDialogSettings(const std::u16string& path);

// False, with the old file as it was and no temporary file left, when any step
// fails; the dialog does not report it (the settings are a convenience).
bool writeDialogSettings(const std::u16string& path, const DialogSettings& settings);
