// Any byte string as the dialog's settings file: read in bounds, only fields within their rules kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/decisions/dialog_settings.h"
#include "ui/decisions/tab_pages.h"

// What the reader keeps must come back unchanged through the writer.

namespace {

// Presence is compared first, so past that line an empty `a` means that both are empty and neither
// is dereferenced without a value.
bool sameSort(const std::optional<SortState>& a, const std::optional<SortState>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->column == b->column && a->ascending == b->ascending);
}

bool sameSettings(const DialogSettings& a, const DialogSettings& b) {
  if (a.placement.has_value() != b.placement.has_value()) return false;
  if (a.placement && (!(a.placement->normal == b.placement->normal) ||
                      a.placement->maximized != b.placement->maximized)) {
    return false;
  }
  return a.recentFiles == b.recentFiles && a.selectedTab == b.selectedTab &&
         sameSort(a.symbolSort, b.symbolSort) && sameSort(a.tradeSort, b.tradeSort) &&
         sameSort(a.cashSort, b.cashSort) && sameSort(a.openPositionSort, b.openPositionSort);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const DialogSettings settings = parseDialogSettings(text);
  if (settings.recentFiles.size() > kMaxRecentFiles) __builtin_trap();
  for (const std::u16string& path : settings.recentFiles) {
    if (path.empty() || path.size() > kMaxSettingsPathLength) __builtin_trap();
  }
  if (settings.selectedTab && (*settings.selectedTab < 0 || *settings.selectedTab >= kTabCount)) {
    __builtin_trap();
  }
  // Column bounds are checked here for the symbol sort alone, 0 to 7; the other three sorts are
  // covered only by the round trip below.
  if (settings.symbolSort && (settings.symbolSort->column < 0 || settings.symbolSort->column > 7)) {
    __builtin_trap();
  }
  // A kept window rectangle must have a positive width and height: left 10 with right 10 already
  // traps.
  if (settings.placement && (settings.placement->normal.right <= settings.placement->normal.left ||
                             settings.placement->normal.bottom <= settings.placement->normal.top)) {
    __builtin_trap();
  }
  // The round trip starts from the parsed settings, not from the input text, because the reader
  // may drop parts of the input. What it kept must survive being written and read again, down to
  // the order of the recent files.
  if (!sameSettings(parseDialogSettings(formatDialogSettings(settings)), settings)) {
    __builtin_trap();
  }
  return 0;
}
