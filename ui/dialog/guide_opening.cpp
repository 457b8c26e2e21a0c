// Finds or writes the user's guide and hands it to the shell.
#include "ui/dialog/guide_opening.h"

#include <shellapi.h>

#include <string>
#include <string_view>

#include "text/replace_file.h"
#include "ui/decisions/guide_file.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/status_line.h"
#include "ui/list_views/window_text.h"

namespace {

// The whole path, however long: the buffer grows until the name fits.
std::u16string programPath() {
  // MAX_PATH, 260 characters, is the first guess; most paths fit at once.
  std::wstring buffer(MAX_PATH, L'\0');
  // The buffer doubles from 260 characters to 260 * 128 = 33280 at the eighth try, more than the
  // 32767 a Windows path can hold, so the bound ends the loop without cutting a real path.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A cut name is answered with the buffer's own size, so an equal length means "too small", not
    // success.
    if (length < buffer.size()) return fromWide(buffer.c_str(), length);
    buffer.resize(buffer.size() * 2);
  }
  return {};
}

std::u16string temporaryFolder() {
  wchar_t buffer[MAX_PATH + 1]{};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  // When the buffer is too small the answer is the size needed, above MAX_PATH, and the buffer
  // holds no path.
  if (length == 0 || length > MAX_PATH) return {};
  return fromWide(buffer, length);
}

bool isFile(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(asWide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The guide as linked into the program; empty when the resource is missing.
std::string_view builtInGuide(HINSTANCE instance) {
  const HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kGuideResource),
                                    MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return {};
  const HGLOBAL loaded = LoadResource(instance, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  // The view points into the loaded module's own resource: nothing is copied, and there is nothing
  // to free.
  return {static_cast<const char*>(bytes), SizeofResource(instance, found)};
}

bool openWithShell(const std::u16string& path) {
  const HINSTANCE result =
      ShellExecuteW(nullptr, L"open", asWide(path), nullptr, nullptr, SW_SHOWNORMAL);
  // The HINSTANCE is a number in disguise: values up to 32 are error codes.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace

void openGuide(MainDialog& dialog) {
  const std::u16string program = programPath();
  const GuideChoice choice =
      chooseGuide(program, isFile(guideBesideProgram(program)), temporaryFolder());
  bool ready = !choice.path.empty();
  if (ready && choice.writeBuiltInCopy) {
    const std::string_view guide = builtInGuide(dialog.instance);
    // An empty guide stops here, before replaceFileContents could put an empty file in place of an
    // earlier copy.
    ready =
        !guide.empty() && replaceFileContents(std::filesystem::path(asWide(choice.path)), guide);
  }
  const auto open = dialog.openGuideFile != nullptr ? dialog.openGuideFile : openWithShell;
  // The opener is not called unless the file is ready, so both kinds of failure end in the same
  // status text.
  if (!ready || !open(choice.path)) {
    setStatusText(dialog, std::u16string(kGuideFailedStatus) + choice.path);
  }
}
