// The file set's texts, its recent-list entry and its changes.
#include "ui/decisions/file_set.h"

#include "text/ascii_case.h"
#include "text/decimal_text.h"
#include "text/polish_plural.h"
#include "ui/decisions/status_text.h"

namespace {

// Compares whole paths without case, one after the other; two spellings of one folder count as
// different files.
bool holds(const FileSet& set, std::u16string_view path) {
  for (const std::u16string& known : set) {
    if (equalsNoCase(known, path)) return true;
  }
  return false;
}

std::u16string withDoubledAmpersands(std::u16string_view text) {
  std::u16string doubled;
  for (const char16_t c : text) {
    if (c == u'&') doubled += u'&';
    doubled += c;
  }
  return doubled;
}

}  // namespace

// A single file shows its full path, several only their names, so equal names from different
// folders look alike here; fileSetTooltip tells them apart.
std::u16string fileSetText(const FileSet& files) {
  if (files.size() == 1) return files.front();
  if (files.empty()) return {};
  std::u16string text;
  appendDecimal(text, static_cast<std::int64_t>(files.size()));
  text += u' ';
  text += polishPlural(files.size(), {u"plik", u"pliki", u"plik\u00f3w"});
  text += u':';
  for (std::size_t i = 0; i < files.size(); ++i) {
    text += i == 0 ? u" " : u"; ";
    text += fileNameOfPath(files[i]);
  }
  return text;
}

std::u16string fileSetTooltip(const FileSet& files) {
  std::u16string text;
  for (const std::u16string& path : files) {
    if (!text.empty()) text += u"\r\n";
    text += path;
  }
  return text;
}

// Adding to an empty set applies the same rules, so they stand in one place.
FileSet distinctFiles(const FileSet& files) { return withAddedFiles({}, files); }

FileSet withAddedFiles(const FileSet& set, const FileSet& added) {
  FileSet joined;
  // `set` goes first, so its order and spelling win: {A.xlsx} with {a.xlsx, B.xlsx} gives {A.xlsx,
  // B.xlsx}. Repeats and empty paths within `set` go as well.
  for (const FileSet* part : {&set, &added}) {
    for (const std::u16string& path : *part) {
      if (!path.empty() && !holds(joined, path)) joined.push_back(path);
    }
  }
  return joined;
}

FileSet withoutFile(const FileSet& set, std::size_t index) {
  FileSet rest = set;
  if (index < rest.size()) rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(index));
  return rest;
}

std::u16string recentEntryOfSet(const FileSet& files) {
  std::u16string entry;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) entry += kRecentSetSeparator;
    entry += files[i];
  }
  return entry;
}

FileSet fileSetOfRecentEntry(std::u16string_view entry) {
  FileSet files;
  std::size_t start = 0;
  // The last piece moves `start` past the size, which ends the loop. For "a|b" the pieces start at
  // 0 and 2, then `start` is 4.
  while (start <= entry.size()) {
    const std::size_t end = entry.find(kRecentSetSeparator, start);
    const std::size_t stop = end == std::u16string_view::npos ? entry.size() : end;
    files.emplace_back(entry.substr(start, stop - start));
    start = stop + 1;
  }
  // Empty pieces, as from "a||b" or an empty entry, are dropped here, so an empty entry gives an
  // empty set.
  return distinctFiles(files);
}

std::u16string removeFileMenuText(std::u16string_view path) {
  return u"Usu\u0144 z zestawu: " + withDoubledAmpersands(fileNameOfPath(path));
}
