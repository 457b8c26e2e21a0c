// Reading and writing the settings file with the standard file streams.
#include "ui/settings_file.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "text/replace_file.h"

namespace {

std::optional<std::filesystem::path> toPath(const std::u16string& path) {
  if (path.empty()) return std::nullopt;
  try {
    return std::filesystem::path(path);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

DialogSettings readDialogSettings(const std::u16string& path) {
  const std::optional<std::filesystem::path> file = toPath(path);
  if (!file) return {};
  try {
    std::ifstream in(*file, std::ios::binary);
    if (!in) return {};
    std::string content(kMaxSettingsBytes, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    return parseDialogSettings(content);
  } catch (...) {
    return {};
  }
}

bool writeDialogSettings(const std::u16string& path, const DialogSettings& settings) {
  const std::optional<std::filesystem::path> target = toPath(path);
  if (!target) return false;
  try {
    return replaceFileContents(*target, formatDialogSettings(settings));
  } catch (...) {
    return false;
  }
}
