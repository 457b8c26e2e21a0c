// Reading the cache file (whole lines only) and writing it with the replacing write.
#include "cpi/cpi_cache_file.h"

#include <optional>
#include <string>

#include "cpi/cpi_freshness.h"
#include "text/own_file.h"

namespace {

// The whole lines within the first kMaxCpiCacheBytes of the file: a line cut
// at the limit would read as a shorter one. Nothing when it cannot be opened.
std::optional<std::string> readHead(const std::u16string& path) {
  std::optional<std::string> content = readFileStart(path, kMaxCpiCacheBytes + 1);
  if (content && content->size() > kMaxCpiCacheBytes) {
    const std::size_t lastLineEnd = content->rfind('\n', kMaxCpiCacheBytes - 1);
    content->resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
  }
  return content;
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
  return replaceOwnFile(path, formatCpiCache(entries, fetched));
}

bool writeCpiCache(const std::u16string& path, const std::vector<CpiEntry>& entries) {
  return writeCpiCache(path, entries, localCpiDate(std::time(nullptr)));
}
