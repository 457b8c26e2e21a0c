#pragma once
// The cells of a row's content: read in one pass where they take the usual form, else by the general scanner.
#include <string_view>
#include <vector>

#include "xlsx/xml_scan.h"

// One "c" element: its "r" and "t" attributes as findAttributes finds them
// and its content (empty for an empty-element tag).
struct RowCell {
  std::string_view reference;
  std::string_view type;
  std::string_view content;
};

// The usual form of a row, as exports write it: unprefixed cells one after
// another, with white space between them at most, each an empty-element tag
// or a tag holding one plain "v" element ("<v>12.5</v>") or nothing. False
// for anything else (other elements, entities in attributes or values are
// fine, but comments, prefixes, inline strings, formulas are not), with
// `cells` then unspecified; true when the cells are those scanRowCells finds.
bool scanPlainRow(std::string_view content, std::vector<RowCell>& cells);

// The cells as forEachElement finds them, for every form.
void scanRowCells(std::string_view content, const NamespacePrefixes& namespaces, std::vector<RowCell>& cells);
