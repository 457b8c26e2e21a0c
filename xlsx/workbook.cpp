// Workbook::load: the sheet list and the shared string table of an archive.
#include "xlsx/workbook.h"

#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "text/unicode.h"
#include "xlsx/element_stream.h"
#include "xlsx/part_names.h"
#include "xlsx/part_text.h"
#include "xlsx/string_item.h"
#include "xlsx/xml_namespaces.h"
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

std::size_t countElements(std::string_view part, std::string_view name,
                          const NamespacePrefixes& namespaces) {
  std::size_t count = 0;
  forEachElement(part, name, namespaces, ElementMode::StartTag,
                 [&](std::string_view, std::string_view) { ++count; });
  return count;
}

NamespacePrefixes spreadsheetPrefixes(std::string_view part) {
  return findNamespacePrefixes(part, {kSpreadsheetNamespace, kStrictSpreadsheetNamespace});
}

// Relationship types are compared by their last segment, which is the same
// in the transitional and the strict form of the format.
bool hasRelationshipType(std::string_view type, std::string_view name) {
  constexpr std::string_view kTransitional =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  constexpr std::string_view kStrict = "http://purl.oclc.org/ooxml/officeDocument/relationships/";
  const std::string_view base = type.starts_with(kTransitional) ? kTransitional : kStrict;
  return type.size() == base.size() + name.size() && type.starts_with(base) && type.ends_with(name);
}

// The fixed names of the usual layout, for a package whose relationships do
// not name its parts.
constexpr std::string_view kUsualWorkbookPart = "xl/workbook.xml";
constexpr std::string_view kUsualWorkbookRelationships = "xl/_rels/workbook.xml.rels";
constexpr std::string_view kUsualSharedStrings = "xl/sharedStrings.xml";

// Calls back with the Id, Type, Target and TargetMode of every relationship
// element of a relationships part.
void forEachRelationship(
    std::string_view part,
    const std::function<void(std::string_view id, std::string_view type, std::string_view target,
                             std::string_view mode)>& callback) {
  const NamespacePrefixes namespaces = findNamespacePrefixes(part, {kPackageRelationshipsNamespace});
  forEachElement(part, "Relationship", namespaces, ElementMode::StartTag,
                 [&](std::string_view tag, std::string_view) {
                   AttributeQuery attributes[] = {{"Id", {}}, {"Type", {}}, {"Target", {}},
                                                  {"TargetMode", {}}};
                   findAttributes(tag, attributes);
                   callback(attributes[0].value, attributes[1].value, attributes[2].value,
                            attributes[3].value);
                 });
}

// The part that the package's relationship of type officeDocument names, when
// the archive holds it; else (also when the package's relationships cannot be
// read) the usual name.
std::string findWorkbookPart(const ZipArchive& archive) {
  std::string found(kUsualWorkbookPart);
  std::string packageRelationships;
  if (readPartText(archive, "_rels/.rels", packageRelationships) != ReadFault::None) return found;
  bool resolved = false;
  forEachRelationship(packageRelationships, [&](std::string_view, std::string_view type,
                                                std::string_view target, std::string_view mode) {
    if (resolved || !hasRelationshipType(type, "officeDocument")) return;
    const auto name = resolvePartName("", target, mode);
    if (name && archive.findPart(*name) != nullptr) {
      found = *name;
      resolved = true;
    }
  });
  return found;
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

// What the table may take: every item is counted as a string of its own
// would take, which is what the budget has always followed, though the
// table stores the items end to end.
struct SharedStringsReading {
  SharedStrings& strings;
  EntryBudget budget;
  bool withinBudget = true;

  void take(std::string_view item, const NamespacePrefixes& namespaces) {
    if (!withinBudget) return;
    std::u16string text;
    stringItemText(item, namespaces, text);
    withinBudget = budget.spend(sizeof(std::u16string) + text.size() * sizeof(char16_t)) &&
                   appendSharedString(strings, text);
  }
};

// The whole part at once, for the parts the stream cannot follow. False when
// the table would take more than the part's budget.
bool readSharedStrings(std::string_view part, SharedStrings& strings) {
  const NamespacePrefixes namespaces = spreadsheetPrefixes(part);
  SharedStringsReading reading{strings, {sharedStringsBudget(part.size())}};
  // Counted first, so that a part of countless empty items is refused at once.
  const std::size_t count = countElements(part, "si", namespaces);
  if (count > reading.budget.left / sizeof(std::u16string)) return false;
  strings.ends.reserve(count);
  forEachElement(part, "si", namespaces, ElementMode::Content,
                 [&](std::string_view, std::string_view item) { reading.take(item, namespaces); });
  return reading.withinBudget;
}

// The part as it inflates; the items of a part that fails do not count.
StreamOutcome streamSharedStrings(const ZipArchive& archive, std::string_view name, SharedStrings& strings,
                                  const std::function<bool()>& carryOn) {
  SharedStringsReading reading{strings, {}};
  ElementStream stream;
  stream.element = "si";
  stream.mode = ElementMode::Content;
  stream.start = [&](std::uint64_t total) { reading.budget.left = sharedStringsBudget(total); };
  stream.take = [&](const NamespacePrefixes& namespaces, std::string_view, std::string_view item) {
    reading.take(item, namespaces);
  };
  stream.afterPiece = [&](std::uint64_t, std::uint64_t) -> StreamOutcome {
    if (!reading.withinBudget) return {ReadFault::OverBudget};
    if (carryOn && !carryOn()) return {ReadFault::Stopped};
    return {};
  };
  return streamElements(archive, name, stream);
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
  const NamespacePrefixes namespaces = spreadsheetPrefixes(part);
  const NamespacePrefixes relationships =
      findNamespacePrefixes(part, {kRelationshipsNamespace, kStrictRelationshipsNamespace});
  const std::size_t count = countElements(part, "sheet", namespaces);
  if (count > budget.left / kListedSheetBytes) return false;
  budget.left -= count * kListedSheetBytes;
  sheets.reserve(count);
  bool withinBudget = true;
  forEachElement(part, "sheet", namespaces, ElementMode::StartTag, [&](std::string_view tag, std::string_view) {
    if (!withinBudget) return;
    const std::string_view name = findAttribute(tag, "name");
    const std::string_view id = findNamespacedAttribute(tag, "id", relationships);
    if (name.empty() || id.empty()) return;
    ListedSheet sheet{utf8ToWide(decodeXmlEntities(name)), std::string(id)};
    withinBudget = budget.spend(sheet.name.size() * sizeof(char16_t) + id.size());
    if (withinBudget) sheets.push_back(std::move(sheet));
  });
  return withinBudget;
}

bool isXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The workbook's date system, from the first workbookPr element; a boolean
// of the schema is "true" or "1", with white space around it allowed.
bool readsDate1904(std::string_view part) {
  XmlElement properties;
  if (!findFirstElement(part, "workbookPr", spreadsheetPrefixes(part), properties)) return false;
  std::string_view flag = findAttribute(properties.startTag, "date1904");
  while (!flag.empty() && isXmlBlank(flag.front())) flag.remove_prefix(1);
  while (!flag.empty() && isXmlBlank(flag.back())) flag.remove_suffix(1);
  return flag == "1" || flag == "true";
}

// Gives each listed sheet its part through the workbook's relationships; a
// sheet whose Id has no relationship to a part is left out. Only the listed
// Ids are looked up, so the relationships part costs no memory of its own.
// Also finds the shared string part, which the same relationships name.
bool resolveSheets(std::vector<ListedSheet>& listed, std::string_view workbookPart,
                   std::string_view relationships, EntryBudget& budget, Workbook& book,
                   std::string& sharedStringsPart) {
  std::unordered_map<std::string_view, std::string> targets;
  targets.reserve(listed.size());
  for (const ListedSheet& sheet : listed) targets.emplace(sheet.relationshipId, std::string());
  forEachRelationship(relationships, [&](std::string_view id, std::string_view type,
                                         std::string_view target, std::string_view mode) {
    if (sharedStringsPart.empty() && hasRelationshipType(type, "sharedStrings")) {
      if (auto name = resolvePartName(workbookPart, target, mode)) sharedStringsPart = *name;
    }
    if (id.empty() || target.empty()) return;
    const auto found = targets.find(id);
    if (found == targets.end()) return;
    // A later duplicate Id replaces the earlier target.
    auto name = resolvePartName(workbookPart, target, mode);
    found->second = name ? std::move(*name) : std::string();
  });
  book.sheetNames.reserve(listed.size());
  book.sheetPaths.reserve(listed.size());
  for (ListedSheet& sheet : listed) {
    const std::string& path = targets[sheet.relationshipId];
    if (path.empty()) continue;
    if (!budget.spend(path.size() + 3)) return false;
    book.sheetNames.push_back(std::move(sheet.name));
    book.sheetPaths.push_back(path);
  }
  return true;
}

// A part the workbook cannot do without: when the archive lacks it, the
// archive is not a workbook.
ReadFault readRequiredPart(const ZipArchive& archive, std::string_view name, std::string& text) {
  const ReadFault fault = readPartText(archive, name, text);
  return fault == ReadFault::MissingSheet ? ReadFault::NotAWorkbook : fault;
}

// The workbook's relationships: beside the workbook part, named after it;
// else the usual part.
ReadFault readWorkbookRelationships(const ZipArchive& archive, std::string_view workbookPart,
                                    std::string& text) {
  const ReadFault beside = readPartText(archive, relationshipsPartName(workbookPart), text);
  if (beside == ReadFault::None) return beside;
  const ReadFault usual = readRequiredPart(archive, kUsualWorkbookRelationships, text);
  // A damaged part beside the workbook says more than an absent usual one.
  return usual == ReadFault::NotAWorkbook && beside != ReadFault::MissingSheet ? beside : usual;
}

// The sheet list and the shared strings of the archive just opened, one part
// at a time.
ReadFault readStructure(Workbook& book, const std::function<bool()>& carryOn) {
  std::vector<ListedSheet> listed;
  EntryBudget sheetBudget;
  const std::string workbookName = findWorkbookPart(book.archive);
  {
    std::string workbookPart;
    if (const ReadFault fault = readRequiredPart(book.archive, workbookName, workbookPart);
        fault != ReadFault::None) {
      return fault;
    }
    sheetBudget.left = sheetListBudget(workbookPart.size());
    if (!listSheets(workbookPart, listed, sheetBudget)) return ReadFault::OverBudget;
    book.date1904 = readsDate1904(workbookPart);
  }
  std::string sharedStringsName;
  {
    std::string relationshipsPart;
    if (const ReadFault fault = readWorkbookRelationships(book.archive, workbookName, relationshipsPart);
        fault != ReadFault::None) {
      return fault;
    }
    if (!resolveSheets(listed, workbookName, relationshipsPart, sheetBudget, book,
                       sharedStringsName)) {
      return ReadFault::OverBudget;
    }
  }
  if (book.sheetNames.empty()) return ReadFault::NotAWorkbook;
  if (sharedStringsName.empty() || book.archive.findPart(sharedStringsName) == nullptr) {
    sharedStringsName = kUsualSharedStrings;
  }
  // Without a shared string part every shared string reads as empty, which is
  // right only when there is no such part: one that is listed but cannot be
  // read fails the workbook.
  if (book.archive.findPart(sharedStringsName) == nullptr) return ReadFault::None;
  const StreamOutcome streamed =
      streamSharedStrings(book.archive, sharedStringsName, book.sharedStrings, carryOn);
  if (!streamed.whole) return streamed.fault;
  if (carryOn && !carryOn()) return ReadFault::Stopped;
  book.sharedStrings = {};
  std::string shared;
  if (const ReadFault fault = readPartText(book.archive, sharedStringsName, shared); fault != ReadFault::None)
    return fault;
  return readSharedStrings(shared, book.sharedStrings) ? ReadFault::None : ReadFault::OverBudget;
}

// Releases the memory too: a refused workbook keeps nothing it reserved.
void forgetStructure(Workbook& book) {
  book.date1904 = false;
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

namespace {

ReadFault readStructureOf(Workbook& book, ReadFault archiveFault, const std::function<bool()>& carryOn = {}) {
  const ReadFault fault = archiveFault != ReadFault::None ? archiveFault : readStructure(book, carryOn);
  if (fault != ReadFault::None) forgetStructure(book);
  return fault;
}

}  // namespace

ReadFault Workbook::loadBytes(std::vector<std::uint8_t> data, const std::function<bool()>& carryOn) {
  forgetStructure(*this);
  return readStructureOf(*this, archive.loadBytes(std::move(data)), carryOn);
}
