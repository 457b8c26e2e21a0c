#pragma once
// Part names of a package: relationship targets resolved to parts, and where a part's relationships live.
#include <optional>
#include <string>
#include <string_view>

// The archive name (no leading "/") of the part that a relationship of the
// part `source` points at; "" as `source` stands for the package itself (the
// relationships in "_rels/.rels"). A target starting with "/" counts from the
// package root, any other from the source part's folder; "." and ".."
// segments are resolved, and ".." at the root stays at the root. Nothing for
// an empty target, a target outside the package (an external target mode, a
// URI with a scheme or a network path), one that names a folder, the source
// part itself or a relationships part.
std::optional<std::string> resolvePartName(std::string_view source, std::string_view target,
                                           std::string_view targetMode = {});

// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml": the relationships part
// of `part`, in the "_rels" folder beside it, named after it.
std::string relationshipsPartName(std::string_view part);

// Part names are compared without regard to ASCII letter case, and "\" in
// an archive entry's name reads as "/".
bool samePartName(std::string_view a, std::string_view b);
