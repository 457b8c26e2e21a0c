// Workbook::open: the sheet list and the shared string table of an archive.
#include "xlsx/workbook.h"

#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "text/unicode.h"
#include "xlsx/xml_scan.h"

namespace {

// The memory one part's entries may still take; once it runs out, the part
// is refused.
struct EntryBudget {
  std::size_t left = 0;

  bool spend(std::size_t bytes) {
    if (bytes > left) return false;
    left -= bytes;
    return true;
  }
};

std::size_t countElements(std::string_view part, std::string_view name) {
  std::size_t count = 0;
  forEachElement(part, name, ElementMode::StartTag,
                 [&](std::string_view, std::string_view) { ++count; });
  return count;
}

// Saturating, so that no part size makes the budget wrap around.
std::size_t multipleOf(std::size_t bytes, std::size_t factor) {
  constexpr std::size_t kLimit = std::numeric_limits<std::size_t>::max();
  return bytes > kLimit / factor ? kLimit : bytes * factor;
}

std::size_t plusFloor(std::size_t bytes) {
  constexpr std::size_t kLimit = std::numeric_limits<std::size_t>::max();
  return bytes > kLimit - kWorkbookListFloorBytes ? kLimit : bytes + kWorkbookListFloorBytes;
}

// All "t" runs of one item, rich-text and phonetic runs alike, in document order.
std::u16string sharedStringItem(std::string_view item) {
  std::string joined;
  forEachElement(item, "t", ElementMode::Content, [&](std::string_view, std::string_view text) {
    joined += characterData(text, true);
  });
  return utf8ToWide(joined);
}

// False when the table would take more than the part's budget.
bool readSharedStrings(std::string_view part, std::vector<std::u16string>& strings) {
  EntryBudget budget{sharedStringsBudget(part.size())};
  const std::size_t count = countElements(part, "si");
  if (count > budget.left / sizeof(std::u16string)) return false;
  budget.left -= count * sizeof(std::u16string);
  strings.reserve(count);
  bool withinBudget = true;
  forEachElement(part, "si", ElementMode::Content, [&](std::string_view, std::string_view item) {
    if (!withinBudget) return;
    std::u16string text = sharedStringItem(item);
    withinBudget = budget.spend(text.size() * sizeof(char16_t));
    if (withinBudget) strings.push_back(std::move(text));
  });
  return withinBudget;
}

// A sheet as the workbook part lists it, before its relationship is resolved.
struct ListedSheet {
  std::u16string name;
  std::string relationshipId;
};

// What one listed sheet takes besides its texts: its listing, its entry in
// the relationship lookup, and its name and path in the workbook.
constexpr std::size_t kLookupEntryBytes = 64;
constexpr std::size_t kListedSheetBytes =
    sizeof(ListedSheet) + kLookupEntryBytes + sizeof(std::u16string) + sizeof(std::string);

// The "sheet" elements with a name and a relationship Id, in workbook order;
// false when they would take more than the budget.
bool listSheets(std::string_view part, std::vector<ListedSheet>& sheets, EntryBudget& budget) {
  const std::size_t count = countElements(part, "sheet");
  if (count > budget.left / kListedSheetBytes) return false;
  budget.left -= count * kListedSheetBytes;
  sheets.reserve(count);
  bool withinBudget = true;
  forEachElement(part, "sheet", ElementMode::StartTag, [&](std::string_view tag, std::string_view) {
    if (!withinBudget) return;
    const std::string_view name = findAttribute(tag, "name");
    const std::string_view id = findAttribute(tag, "r:id");
    if (name.empty() || id.empty()) return;
    ListedSheet sheet{utf8ToWide(name), std::string(id)};
    withinBudget = budget.spend(sheet.name.size() * sizeof(char16_t) + id.size());
    if (withinBudget) sheets.push_back(std::move(sheet));
  });
  return withinBudget;
}

// Targets are relative to the "xl" folder unless they start at the archive root.
std::string sheetPathFromTarget(std::string_view target) {
  if (target.front() == '/') return std::string(target.substr(1));
  std::string path = "xl/";
  path += target;
  return path;
}

// Gives each listed sheet its part through the relationships part; a sheet
// whose Id has no relationship is left out. Only the listed Ids are looked
// up, so the relationships part costs no memory of its own.
bool resolveSheets(std::vector<ListedSheet>& listed, std::string_view relationships,
                   EntryBudget& budget, Workbook& book) {
  std::unordered_map<std::string_view, std::string_view> targets;
  targets.reserve(listed.size());
  for (const ListedSheet& sheet : listed) targets.emplace(sheet.relationshipId, std::string_view());
  forEachElement(relationships, "Relationship", ElementMode::StartTag,
                 [&](std::string_view tag, std::string_view) {
                   const std::string_view id = findAttribute(tag, "Id");
                   const std::string_view target = findAttribute(tag, "Target");
                   if (id.empty() || target.empty()) return;
                   const auto found = targets.find(id);
                   if (found != targets.end())
                     found->second = target;  // a later duplicate Id replaces the earlier target
                 });
  book.sheetNames.reserve(listed.size());
  book.sheetPaths.reserve(listed.size());
  for (ListedSheet& sheet : listed) {
    const std::string_view target = targets[sheet.relationshipId];
    if (target.empty()) continue;
    if (!budget.spend(target.size() + 3)) return false;
    book.sheetNames.push_back(std::move(sheet.name));
    book.sheetPaths.push_back(sheetPathFromTarget(target));
  }
  return true;
}

// The sheet list and the shared strings of the archive just opened, one part
// at a time.
bool readStructure(Workbook& book) {
  std::vector<ListedSheet> listed;
  EntryBudget sheetBudget;
  {
    const auto workbookPart = book.archive.extract("xl/workbook.xml");
    if (!workbookPart) return false;
    sheetBudget.left = sheetListBudget(workbookPart->size());
    if (!listSheets(*workbookPart, listed, sheetBudget)) return false;
  }
  {
    const auto relationshipsPart = book.archive.extract("xl/_rels/workbook.xml.rels");
    if (!relationshipsPart) return false;
    if (!resolveSheets(listed, *relationshipsPart, sheetBudget, book)) return false;
  }
  if (book.sheetNames.empty()) return false;
  // Without a shared string part every shared string reads as empty, which is
  // right only when there is no such part: one that is listed but cannot be
  // read fails the workbook.
  constexpr std::string_view kSharedStringsPart = "xl/sharedStrings.xml";
  const auto shared = book.archive.extract(kSharedStringsPart);
  if (!shared) return book.archive.findEntry(kSharedStringsPart) == nullptr;
  return readSharedStrings(*shared, book.sharedStrings);
}

// Releases the memory too: a refused workbook keeps nothing it reserved.
void forgetStructure(Workbook& book) {
  book.sheetNames = {};
  book.sheetPaths = {};
  book.sharedStrings = {};
}

}  // namespace

std::size_t sharedStringsBudget(std::size_t xmlBytes) {
  return plusFloor(multipleOf(xmlBytes, kSharedStringBytesPerXmlByte));
}

std::size_t sheetListBudget(std::size_t xmlBytes) {
  return plusFloor(xmlBytes / kSheetListXmlBytesPerByte);
}

bool Workbook::open(const std::u16string& path) {
  forgetStructure(*this);
  if (archive.open(path) && readStructure(*this)) return true;
  forgetStructure(*this);
  return false;
}

bool Workbook::openBytes(std::vector<std::uint8_t> data) {
  forgetStructure(*this);
  if (archive.openBytes(std::move(data)) && readStructure(*this)) return true;
  forgetStructure(*this);
  return false;
}
