#include "xlsx/workbook.h"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "text/unicode.h"
#include "xlsx/xml_scan.h"

namespace {

// All "t" runs of one item, rich-text and phonetic runs alike, in document order.
std::u16string sharedStringItem(std::string_view item) {
  std::string joined;
  forEachElement(item, "t", ElementMode::Content,
                 [&](std::string_view, std::string_view text) { joined += decodeXmlEntities(text); });
  return utf8ToWide(joined);
}

std::vector<std::u16string> readSharedStrings(std::string_view part) {
  std::vector<std::u16string> strings;
  forEachElement(part, "si", ElementMode::Content, [&](std::string_view, std::string_view item) {
    strings.push_back(sharedStringItem(item));
  });
  return strings;
}

using RelationshipMap = std::unordered_map<std::string_view, std::string_view>;

RelationshipMap readRelationships(std::string_view part) {
  RelationshipMap targets;
  forEachElement(part, "Relationship", ElementMode::StartTag,
                 [&](std::string_view tag, std::string_view) {
                   const std::string_view id = findAttribute(tag, "Id");
                   const std::string_view target = findAttribute(tag, "Target");
                   if (!id.empty() && !target.empty()) targets[id] = target;
                 });
  return targets;
}

// Targets are relative to the "xl" folder unless they start at the archive root.
std::string sheetPathFromTarget(std::string_view target) {
  if (target.front() == '/') return std::string(target.substr(1));
  std::string path = "xl/";
  path += target;
  return path;
}

// The sheet list and shared strings of the archive just opened.
bool readStructure(Workbook& book) {
  if (const auto shared = book.archive.extract("xl/sharedStrings.xml")) {
    book.sharedStrings = readSharedStrings(*shared);
  }
  const auto workbookPart = book.archive.extract("xl/workbook.xml");
  const auto relationshipsPart = book.archive.extract("xl/_rels/workbook.xml.rels");
  if (!workbookPart || !relationshipsPart) return false;

  const RelationshipMap targets = readRelationships(*relationshipsPart);
  forEachElement(*workbookPart, "sheet", ElementMode::StartTag,
                 [&](std::string_view tag, std::string_view) {
                   const std::string_view name = findAttribute(tag, "name");
                   if (name.empty()) return;
                   const std::string_view id = findAttribute(tag, "r:id");
                   if (id.empty()) return;
                   const auto found = targets.find(id);
                   if (found == targets.end()) return;
                   book.sheetNames.push_back(utf8ToWide(name));
                   book.sheetPaths.push_back(sheetPathFromTarget(found->second));
                 });
  return !book.sheetNames.empty();
}

void forgetStructure(Workbook& book) {
  book.sheetNames.clear();
  book.sheetPaths.clear();
  book.sharedStrings.clear();
}

}  // namespace

bool Workbook::open(const std::u16string& path) {
  forgetStructure(*this);
  return archive.open(path) && readStructure(*this);
}

bool Workbook::openBytes(std::vector<std::uint8_t> data) {
  forgetStructure(*this);
  return archive.openBytes(std::move(data)) && readStructure(*this);
}
