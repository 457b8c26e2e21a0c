// Relationship targets resolved to part names, as the packaging rules resolve them.
#include "xlsx/part_names.h"

#include <vector>

#include "text/ascii_case.h"

namespace {

// Refuses a target by its mode, scheme or leading "//" first, then joins the rest to the source's
// folder and walks the segments with a stack. The finished name is checked last, because only
// after ".." is resolved can it be seen to be the source itself or a relationships part. These
// checks and callers' comparisons share one byte folding, and no state is kept between calls.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isSchemeByte(char c) {
  return isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// "http:", "file:", "mailto:" ...: a letter, scheme bytes, then ":" before any "/".
bool hasScheme(std::string_view target) {
  if (target.empty() || !isLetter(target[0])) return false;
  // The first byte that cannot be in a scheme ends the search, so "sheets/a:b.xml" stops at its
  // "/" and counts as a path.
  for (const char c : target) {
    if (c == ':') return true;
    if (!isSchemeByte(c)) return false;
  }
  return false;
}

// True for "xl/_rels/workbook.xml.rels" and also for "_rels/.rels", whose file name is just the
// five characters of the suffix.
bool isRelationshipsPart(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
  const std::size_t folderStart = folder.rfind('/');
  const std::string_view lastFolder =
      folderStart == std::string_view::npos ? folder : folder.substr(folderStart + 1);
  return samePartName(lastFolder, "_rels") && file.size() >= 5 &&
         samePartName(file.substr(file.size() - 5), ".rels");
}

// Some writers store names with "\" between the folders.
char foldPartNameByte(char c) { return c == '\\' ? '/' : foldAscii(c); }

}  // namespace

bool samePartName(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so names of different lengths can never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldPartNameByte(a[i]) != foldPartNameByte(b[i])) return false;
  }
  return true;
}

std::optional<std::string> resolvePartName(std::string_view source, std::string_view target,
                                           std::string_view targetMode) {
  if (target.empty() || targetMode == "External") return std::nullopt;
  if (hasScheme(target) || target.starts_with("//")) return std::nullopt;
  std::string path;
  if (target.front() != '/') {
    // The folder keeps its "/": "xl/workbook.xml" with "../docProps/app.xml" gives
    // "xl/../docProps/app.xml", which resolves to "docProps/app.xml". A source without "/", or "",
    // adds nothing and the target counts from the root.
    const std::size_t slash = source.rfind('/');
    if (slash != std::string_view::npos) path.assign(source.substr(0, slash + 1));
  }
  path += target;
  std::vector<std::string_view> segments;
  // The segments are views into `path`, which must stay unchanged until `name` is built.
  const std::string_view whole = path;
  std::size_t start = 0;
  bool endsInFolder = false;
  // With "<=", a trailing "/" yields one more, empty segment: "xl/" gives "xl" and then "", so
  // `endsInFolder`, set anew each round, ends up true.
  while (start <= whole.size()) {
    std::size_t slash = whole.find('/', start);
    if (slash == std::string_view::npos) slash = whole.size();
    const std::string_view segment = whole.substr(start, slash - start);
    endsInFolder = segment.empty() || segment == "." || segment == "..";
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = slash + 1;
  }
  if (segments.empty() || endsInFolder) return std::nullopt;
  std::string name;
  for (const std::string_view segment : segments) {
    if (!name.empty()) name.push_back('/');
    name.append(segment);
  }
  if (samePartName(name, source) || isRelationshipsPart(name)) return std::nullopt;
  return name;
}

// An empty `part` gives "_rels/.rels", the relationships of the package itself.
std::string relationshipsPartName(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  if (slash == std::string_view::npos) return "_rels/" + std::string(part) + ".rels";
  return std::string(part.substr(0, slash + 1)) + "_rels/" + std::string(part.substr(slash + 1)) +
         ".rels";
}
