#pragma once
// What the dialog remembers between runs, its text form and its file.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/decisions/dialog_layout.h"
#include "ui/tables/sort_order.h"

inline constexpr std::size_t kMaxRecentFiles = 5;
// More than any settings file of ours; the rest of a bigger file is not read.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
// Windows' longest path; a longer "path" is no path of a file.
inline constexpr std::size_t kMaxSettingsPathLength = 32767;

struct WindowPlacementSetting {
  Rect normal;  // the restored (not maximised) window, in screen coordinates
  bool maximized = false;
  int dpi = 0;  // the window's DPI when it was saved; 0 (an older file): not known
};

// The window's place, the recently opened files, the selected tab and the four
// sort keys. Every field is read on its own, so a damaged line loses only that field.
struct DialogSettings {
  std::optional<WindowPlacementSetting> placement;
  std::vector<std::u16string> recentFiles;  // newest first; the first is the last opened
  std::optional<int> selectedTab;
  std::optional<SortState> symbolSort;
  std::optional<SortState> tradeSort;
  std::optional<SortState> cashSort;
  std::optional<SortState> openPositionSort;
};

// Any bytes at all, lines ended by LF, CR LF or CR: what cannot be read as a
// field is left out.
DialogSettings parseDialogSettings(std::string_view text);

// UTF-8 lines "key=value"; parseDialogSettings reads them back unchanged.
std::string formatDialogSettings(const DialogSettings& settings);

// The list after opening `path`: it comes first, an earlier entry of the same
// file (letters compared without case, as Windows does) goes, and at most
// kMaxRecentFiles stay. An empty path changes nothing.
std::vector<std::u16string> withRecentFile(const std::vector<std::u16string>& recent,
                                           const std::u16string& path);

// Where a remembered window opens at `dpi`: its place, its size scaled from
// the DPI it was saved at (`savedDpi`) and at least `minimum` (the smallest
// size the window takes now), when its whole title bar then lies on
// one monitor's work area and that size fits the work area, so that its
// buttons and close box can be reached. None otherwise (a monitor gone, a
// smaller desktop): the window then opens at its first size, centred on the
// work area nearestWorkArea gives.
std::optional<Rect> restoredWindowRect(const Rect& window, int savedDpi, int dpi,
                                       const Size& minimum, std::span<const Rect> workAreas);

// The work area that `window` overlaps most, or, overlapping none, the one whose
// centre is nearest its centre; none without any work area.
std::optional<Rect> nearestWorkArea(const Rect& window, std::span<const Rect> workAreas);

// The menu item of the recent file at `index` (0 = newest): "&1 " and the path,
// its own ampersands doubled so that they show instead of marking a key.
std::u16string recentFileMenuText(std::size_t index, std::u16string_view path);

// The file field's context menu: one item per recent file or set of files
// (an entry as recentEntryOfSet makes it, shown as fileSetText shows the set;
// at most kMaxRecentFiles), greyed and disabled where `exists` says the file is gone,
// then a separator and "Wyczyść listę", which empties the list; with no
// recent file only the greyed "Brak ostatnio otwartych plików".
enum class RecentMenuKind { File, Separator, ClearList, NoFiles };

struct RecentMenuItem {
  RecentMenuKind kind = RecentMenuKind::File;
  std::u16string text;
  std::size_t file = 0;  // a File's place in the list
  bool enabled = true;
};

std::vector<RecentMenuItem> recentFilesMenu(const std::vector<std::u16string>& recent,
                                            const std::function<bool(std::u16string_view)>& exists);

// The settings file on disk, whatever is there: nothing is remembered when the
// path is empty or the file cannot be read.
DialogSettings readDialogSettings(const std::u16string& path);

// Through a temporary file and one move, so a crash never leaves a torn file.
// False, with the old file as it was and no temporary file left, when any step
// fails; the dialog does not report it (the settings are a convenience).
bool writeDialogSettings(const std::u16string& path, const DialogSettings& settings);
