// Reading and writing the settings file, one of our own small files.
#include "ui/settings_file.h"

#include <optional>
#include <string>

#include "text/own_file.h"

DialogSettings readDialogSettings(const std::u16string& path) {
  const std::optional<std::string> content = readFileStart(path, kMaxSettingsBytes);
  return content ? parseDialogSettings(*content) : DialogSettings{};
}

bool writeDialogSettings(const std::u16string& path, const DialogSettings& settings) {
  return replaceOwnFile(path, formatDialogSettings(settings));
}
