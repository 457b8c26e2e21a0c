// Reading the cache file with the standard file streams, writing it with the replacing write.
#include "cpi/cpi_cache_file.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "cpi/cpi_freshness.h"
#include "text/replace_file.h"

namespace {

// The path of a UTF-16 text; nothing when it is empty or cannot be converted.
std::optional<std::filesystem::path> toPath(const std::u16string& path) {
  if (path.empty()) return std::nullopt;
  try {
    return std::filesystem::path(path);
  } catch (...) {
    return std::nullopt;
  }
}

// The whole lines within the first kMaxCpiCacheBytes of the file: a line cut
// at the limit would read as a shorter one. Nothing when it cannot be opened.
std::optional<std::string> readHead(const std::u16string& path) {
  const std::optional<std::filesystem::path> file = toPath(path);
  if (!file) return std::nullopt;
  try {
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content(kMaxCpiCacheBytes + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > kMaxCpiCacheBytes) {
      const std::size_t lastLineEnd = content.rfind('\n', kMaxCpiCacheBytes - 1);
      content.resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
    }
    return content;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

bool isCpiCacheFresh(const std::u16string& path, std::time_t now) {
  const std::optional<std::string> content = readHead(path);
  if (!content) return false;
  const std::optional<CalendarDate> fetched = parseCpiFetchDate(*content);
  return fetched && isCpiDateFresh(*fetched, now);
}

bool isCpiCacheFresh(const std::u16string& path) {
  return isCpiCacheFresh(path, std::time(nullptr));
}

std::vector<CpiEntry> readCpiCache(const std::u16string& path) {
  const std::optional<std::string> content = readHead(path);
  return content ? parseCpiCacheEntries(*content) : std::vector<CpiEntry>{};
}

bool writeCpiCache(const std::u16string& path, const std::vector<CpiEntry>& entries,
                   CalendarDate fetched) {
  const std::optional<std::filesystem::path> target = toPath(path);
  if (!target) return false;
  try {
    return replaceFileContents(*target, formatCpiCache(entries, fetched));
  } catch (...) {
    return false;
  }
}

bool writeCpiCache(const std::u16string& path, const std::vector<CpiEntry>& entries) {
  return writeCpiCache(path, entries, localCpiDate(std::time(nullptr)));
}
