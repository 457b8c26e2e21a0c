// The settings' text form, read field by field, the rules of what is kept, and their file.
#include "ui/decisions/dialog_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "text/ascii_case.h"
#include "text/own_file.h"
#include "text/unicode.h"
#include "ui/decisions/file_set.h"
#include "ui/decisions/tab_pages.h"
#include "ui/tables/table_columns.h"

namespace {

// Written as the first line. The parser skips a line equal to it but does not demand one, so a
// text without it is still read.
constexpr std::string_view kHeader = "tavren-settings 1";
// Screen coordinates beyond these belong to no monitor.
constexpr long kCoordinateLimit = 1 << 20;
// The part of the window's top that must be on a monitor to be grabbed.
constexpr int kTitleBand = 24;
// A DPI outside these two limits makes the reader refuse the whole window line, so the writer
// leaves such a number out.
constexpr int kLowestDpi = 48;
constexpr int kHighestDpi = 1920;

// Keeps empty parts, so n separators always give n + 1 parts and callers can judge a value by the
// count: "1,,2" gives "1", "" and "2". The parts are views into `text` and live no longer than it
// does.
std::vector<std::string_view> splitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Lines ended by LF, CR LF or CR alone, as editors on any system leave them.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF is stepped over as one ending, or each such line would be followed by an empty one. A
    // CR that ends the text compares unequal to the pair and counts as one character.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

// A whole decimal integer within the limits, and nothing else.
std::optional<long> integerIn(std::string_view text, long least, long most) {
  long value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (text.empty()) return std::nullopt;
  // from_chars takes a minus sign but no plus and no leading blanks. It stops at the first foreign
  // character, so "12x" leaves `end` short of `last`, and a number too big for a long comes back
  // as an error.
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || value < least || value > most) return std::nullopt;
  return value;
}

std::optional<bool> flag(std::string_view text) {
  if (text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

// All or nothing: one bad part drops the placement. "100,50,900,650,0,96" gives a window of 800 x
// 600, not maximised, saved at 96 DPI; without the last part `dpi` stays 0.
std::optional<WindowPlacementSetting> placementOf(std::string_view value) {
  const std::vector<std::string_view> parts = splitOn(value, ',');
  // An older file has no DPI.
  if (parts.size() != 5 && parts.size() != 6) return std::nullopt;
  long numbers[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    // The limit also keeps each coordinate, and the difference of any two, within an int, which
    // the casts below and the later width and height rely on.
    const std::optional<long> number = integerIn(parts[i], -kCoordinateLimit, kCoordinateLimit);
    if (!number) return std::nullopt;
    numbers[i] = *number;
  }
  const std::optional<bool> maximized = flag(parts[4]);
  if (!maximized || numbers[2] <= numbers[0] || numbers[3] <= numbers[1]) return std::nullopt;
  WindowPlacementSetting placement;
  placement.normal = Rect{static_cast<int>(numbers[0]), static_cast<int>(numbers[1]),
                          static_cast<int>(numbers[2]), static_cast<int>(numbers[3])};
  placement.maximized = *maximized;
  if (parts.size() == 6) {
    const std::optional<long> dpi = integerIn(parts[5], kLowestDpi, kHighestDpi);
    if (!dpi) return std::nullopt;
    placement.dpi = static_cast<int>(*dpi);
  }
  return placement;
}

// A sort key of `table`: one of its columns and a direction.
std::optional<SortState> sortOf(std::string_view value, TableId table) {
  const std::vector<std::string_view> parts = splitOn(value, ',');
  if (parts.size() != 2) return std::nullopt;
  const auto columns = static_cast<long>(tableColumns(table).size());
  // The column is checked against the table as it is now, so a saved index past its last column is
  // dropped with its direction.
  const std::optional<long> column = integerIn(parts[0], 0, columns - 1);
  const std::optional<bool> ascending = flag(parts[1]);
  if (!column || !ascending) return std::nullopt;
  return SortState{static_cast<std::int32_t>(*column), *ascending};
}

// A path as we wrote it: valid UTF-8, no control characters, not too long.
std::optional<std::u16string> pathOf(std::string_view value) {
  // One UTF-16 unit takes at most three bytes in UTF-8, so a value longer than this must break the
  // limit and is refused before it is converted.
  if (value.empty() || value.size() > kMaxSettingsPathLength * 3) return std::nullopt;
  std::u16string path = utf8ToWide(value);
  if (path.size() > kMaxSettingsPathLength) return std::nullopt;
  for (const char16_t c : path) {
    // U+FFFD is the usual sign of bytes that could not be decoded. Refusing control characters
    // also keeps line breaks out of a written path, where they would split its line in two.
    if (c < 0x20 || c == 0x7f || c == 0xfffd) return std::nullopt;
  }
  return path;
}

// The sortable tables' keys in the file, each with where the settings keep it.
struct SortKey {
  // `sort` points to a member of DialogSettings, so reading and writing share one table and a
  // further key needs only a row here.
  std::string_view key;
  TableId table;
  std::optional<SortState> DialogSettings::*sort;
};
constexpr SortKey kSortKeys[] = {
    {"sort.symbols", TableId::Symbols, &DialogSettings::symbolSort},
    {"sort.trades", TableId::Trades, &DialogSettings::tradeSort},
    {"sort.cash", TableId::CashFlows, &DialogSettings::cashSort},
    {"sort.open", TableId::OpenPositions, &DialogSettings::openPositionSort},
};

bool sameFileName(std::u16string_view a, std::u16string_view b) { return equalsNoCase(a, b); }

// The key ends at the first '=', so a path may hold more of them. For the window, the tab and the
// sorts a later valid line replaces an earlier one, while an invalid value leaves what was read
// before.
void readLine(DialogSettings& settings, std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = line.substr(0, equals);
  const std::string_view value = line.substr(equals + 1);
  if (key == "window") {
    if (auto placement = placementOf(value)) settings.placement = placement;
  } else if (key == "tab") {
    if (auto tab = integerIn(value, 0, kTabCount - 1))
      settings.selectedTab = static_cast<int>(*tab);
  } else if (key == "recent") {
    // The file lists the newest first, so the entries beyond the limit are the oldest. A repeat
    // further down is dropped too, and the first one keeps its place.
    if (settings.recentFiles.size() >= kMaxRecentFiles) return;
    const std::optional<std::u16string> path = pathOf(value);
    if (!path) return;
    for (const std::u16string& known : settings.recentFiles) {
      if (sameFileName(known, *path)) return;
    }
    settings.recentFiles.push_back(*path);
  } else {
    // A key that matches no row is passed over without any effect.
    for (const SortKey& sortKey : kSortKeys) {
      if (key != sortKey.key) continue;
      if (auto sort = sortOf(value, sortKey.table)) settings.*sortKey.sort = sort;
    }
  }
}

void appendNumber(std::string& out, long value) { out += std::to_string(value); }

void appendSort(std::string& out, std::string_view key, const std::optional<SortState>& sort) {
  if (!sort) return;
  out += key;
  out += '=';
  appendNumber(out, sort->column);
  out += sort->ascending ? ",1\n" : ",0\n";
}

}  // namespace

DialogSettings parseDialogSettings(std::string_view text) {
  DialogSettings settings;
  // Cut here as well as in readDialogSettings, since the text may come from another caller.
  if (text.size() > kMaxSettingsBytes) text = text.substr(0, kMaxSettingsBytes);
  for (const std::string_view line : splitLines(text)) {
    if (line == kHeader) continue;
    readLine(settings, line);
  }
  return settings;
}

std::string formatDialogSettings(const DialogSettings& settings) {
  std::string out(kHeader);
  out += '\n';
  if (settings.placement) {
    const Rect& r = settings.placement->normal;
    out += "window=";
    appendNumber(out, r.left);
    out += ',';
    appendNumber(out, r.top);
    out += ',';
    appendNumber(out, r.right);
    out += ',';
    appendNumber(out, r.bottom);
    out += settings.placement->maximized ? ",1" : ",0";
    // A DPI that is not known (0) or out of range is left out, giving the five-part line that
    // placementOf still takes. Written as it is, it would cost the whole placement on reading.
    if (settings.placement->dpi >= kLowestDpi && settings.placement->dpi <= kHighestDpi) {
      out += ',';
      appendNumber(out, settings.placement->dpi);
    }
    out += '\n';
  }
  if (settings.selectedTab) {
    out += "tab=";
    appendNumber(out, *settings.selectedTab);
    out += '\n';
  }
  for (const SortKey& sortKey : kSortKeys) appendSort(out, sortKey.key, settings.*sortKey.sort);
  std::size_t written = 0;
  for (const std::u16string& path : settings.recentFiles) {
    // A path that could not be read back is not written.
    if (written == kMaxRecentFiles || !pathOf(wideToUtf8(path))) continue;
    out += "recent=";
    out += wideToUtf8(path);
    out += '\n';
    ++written;
  }
  return out;
}

// The new spelling of `path` replaces the old one. With A, B, C, D, E in the list, opening c gives
// c, A, B, D, E; opening F gives F, A, B, C, D.
std::vector<std::u16string> withRecentFile(const std::vector<std::u16string>& recent,
                                           const std::u16string& path) {
  if (path.empty()) return recent;
  std::vector<std::u16string> list{path};
  for (const std::u16string& known : recent) {
    if (list.size() == kMaxRecentFiles) break;
    if (!sameFileName(known, path)) list.push_back(known);
  }
  return list;
}

// Only the size is scaled; the left and top edges stay as saved. A window of 800 x 600 saved at 96
// DPI and opened at 144 becomes 1200 x 900, then grows to `minimum` if that is larger. An unknown
// saved DPI (0) gives none.
std::optional<Rect> restoredWindowRect(const Rect& window, int savedDpi, int dpi,
                                       const Size& minimum, std::span<const Rect> workAreas) {
  if (window.right <= window.left || window.bottom <= window.top) return std::nullopt;
  if (savedDpi <= 0 || dpi <= 0) return std::nullopt;
  // In 64 bits: a hostile file's coordinates times a DPI overflow an int.
  const auto scaled = [savedDpi, dpi](int length) {
    return static_cast<long long>(length) * dpi / savedDpi;
  };
  const long long width = std::max<long long>(scaled(window.right - window.left), minimum.width);
  const long long height =
      std::max<long long>(scaled(window.bottom - window.top), minimum.height);
  // The band is given for 96 DPI, so at 144 it is 36 pixels, and it is never taller than the
  // window.
  const long long band = std::min<long long>(static_cast<long long>(kTitleBand) * dpi / 96, height);
  for (const Rect& work : workAreas) {
    // The size must fit the work area, but only the full width and the top band must lie inside
    // it, so the bottom may still hang below the edge. The first work area that passes decides.
    const bool fits = width <= rectWidth(work) && height <= rectHeight(work);
    const bool titleOn = window.left >= work.left && window.left + width <= work.right &&
                         window.top >= work.top && window.top + band <= work.bottom;
    if (fits && titleOn) {
      return Rect{window.left, window.top, window.left + static_cast<int>(width),
                  window.top + static_cast<int>(height)};
    }
  }
  return std::nullopt;
}

std::optional<Rect> nearestWorkArea(const Rect& window, std::span<const Rect> workAreas) {
  std::optional<Rect> nearest;
  long long bestOverlap = 0;
  long long bestDistance = 0;
  for (const Rect& work : workAreas) {
    // Edges that do not meet give a negative length; it is raised to 0, or two negative lengths
    // would multiply to a false overlap.
    const long long overlapWidth =
        std::max(0LL, static_cast<long long>(std::min(window.right, work.right)) -
                          std::max(window.left, work.left));
    const long long overlapHeight =
        std::max(0LL, static_cast<long long>(std::min(window.bottom, work.bottom)) -
                          std::max(window.top, work.top));
    const long long overlap = overlapWidth * overlapHeight;
    // The sum of two opposite edges is twice the centre, so nothing is halved or rounded. Every
    // distance is four times the true square, which leaves their order the same.
    const long long dx = (static_cast<long long>(window.left) + window.right) -
                         (static_cast<long long>(work.left) + work.right);
    const long long dy = (static_cast<long long>(window.top) + window.bottom) -
                         (static_cast<long long>(work.top) + work.bottom);
    const long long distance = dx * dx + dy * dy;
    // Distance counts only while nothing overlaps; any overlap beats it. On a tie the earlier work
    // area stays.
    const bool better = !nearest || overlap > bestOverlap ||
                        (overlap == 0 && bestOverlap == 0 && distance < bestDistance);
    if (better) {
      nearest = work;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  return nearest;
}

// Index 1 with "C:\R&D\a.xlsx" gives "&2 C:\R&&D\a.xlsx": the first ampersand marks the digit as
// the key, the doubled one shows as a single one.
std::u16string recentFileMenuText(std::size_t index, std::u16string_view path) {
  std::u16string text = u"&";
  for (const char c : std::to_string(index + 1)) text.push_back(static_cast<char16_t>(c));
  text += u' ';
  for (const char16_t c : path) {
    if (c == u'&') text += u'&';
    text += c;
  }
  return text;
}

std::vector<RecentMenuItem> recentFilesMenu(const std::vector<std::u16string>& recent,
                                            const std::function<bool(std::u16string_view)>& exists) {
  std::vector<RecentMenuItem> items;
  if (recent.empty()) {
    items.push_back({RecentMenuKind::NoFiles, u"Brak ostatnio otwartych plik\u00f3w", 0, false});
    return items;
  }
  for (std::size_t i = 0; i < recent.size() && i < kMaxRecentFiles; ++i) {
    // The text is made from the entry split into its files, while `exists` gets the entry as
    // stored, so for a set it must cope with paths joined by the separator. `file` is the index
    // into `recent`, by which a chosen item is found again.
    items.push_back({RecentMenuKind::File, recentFileMenuText(i, fileSetText(fileSetOfRecentEntry(recent[i]))),
                     i, exists(recent[i])});
  }
  items.push_back({RecentMenuKind::Separator, u"", 0, true});
  items.push_back({RecentMenuKind::ClearList, u"Wyczy\u015b\u0107 list\u0119", 0, true});
  return items;
}

DialogSettings readDialogSettings(const std::u16string& path) {
  const std::optional<std::string> content = readFileStart(path, kMaxSettingsBytes);
  // A file that cannot be read gives the same empty settings as a first run.
  return content ? parseDialogSettings(*content) : DialogSettings{};
}

bool writeDialogSettings(const std::u16string& path, const DialogSettings& settings) {
  return replaceOwnFile(path, formatDialogSettings(settings));
}
