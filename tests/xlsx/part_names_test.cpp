// Relationship targets resolved to part names, and where a part's relationships live.
#include "xlsx/part_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Targets are resolved against the folder of `source`, or against the root when they start with a
// slash. An empty `source` stands for the package itself.
TEST(PartNames, ResolvesTargetsAsThePackagingRulesDo) {
  struct Case {
    const char* what;
    const char* source;
    const char* target;
    const char* mode;
    // nullopt means that the target names no usable part; an empty string would not compare equal
    // to it.
    std::optional<std::string> expected;
  };
  // In the dot-dot case the walk starts in xl/: the first ".." leaves it, "xl/worksheets" goes
  // down again, the second ".." drops "worksheets", and "sheets/s.xml" gives xl/sheets/s.xml.
  // Surplus ".." at the root are ignored, but a path that ends at the root or in a slash has no
  // file name and gives nullopt.
  const Case cases[] = {
      {"relative to the source's folder", "xl/workbook.xml", "worksheets/sheet1.xml", "",
       "xl/worksheets/sheet1.xml"},
      {"absolute from the package root", "xl/workbook.xml", "/xl/worksheets/sheet1.xml", "",
       "xl/worksheets/sheet1.xml"},
      {"a source in the root folder", "workbook.xml", "worksheets/sheet1.xml", "",
       "worksheets/sheet1.xml"},
      {"the package's own relationships", "", "xl/book.xml", "", "xl/book.xml"},
      {"the package's own, absolute", "", "/workbook.xml", "", "workbook.xml"},
      {"dot segments", "xl/workbook.xml", "./worksheets/./sheet1.xml", "",
       "xl/worksheets/sheet1.xml"},
      {"dot-dot segments", "xl/workbook.xml", "../xl/worksheets/../sheets/s.xml", "",
       "xl/sheets/s.xml"},
      {"dot-dot never climbs above the root", "xl/workbook.xml", "../../../xl/s.xml", "",
       "xl/s.xml"},
      {"doubled slashes", "xl/workbook.xml", "worksheets//sheet1.xml", "",
       "xl/worksheets/sheet1.xml"},
      {"letter case is kept as written", "xl/workbook.xml", "Worksheets/Sheet1.XML", "",
       "xl/Worksheets/Sheet1.XML"},
      {"an empty target is missing", "xl/workbook.xml", "", "", std::nullopt},
      {"an external target is outside the package", "xl/workbook.xml", "sheet1.xml", "External",
       std::nullopt},
      {"a URI with a scheme is outside the package", "xl/workbook.xml",
       "http://example.com/sheet1.xml", "", std::nullopt},
      {"a file URI is outside the package", "xl/workbook.xml", "file:///C:/sheet1.xml", "",
       std::nullopt},
      {"a network path is outside the package", "xl/workbook.xml", "//server/share/s.xml", "",
       std::nullopt},
      {"a target naming a folder", "xl/workbook.xml", "worksheets/", "", std::nullopt},
      {"a target that climbs to the root itself", "xl/workbook.xml", "..", "", std::nullopt},
      {"a cycle to the source part", "xl/workbook.xml", "workbook.xml", "", std::nullopt},
      {"a cycle to the source part in another case", "xl/workbook.xml", "../XL/Workbook.xml", "",
       std::nullopt},
      {"a cycle to a relationships part", "xl/workbook.xml", "_rels/workbook.xml.rels", "",
       std::nullopt},
      {"a cycle to the package's relationships", "", "_rels/.rels", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolvePartName(c.source, c.target, c.mode), c.expected) << c.what;
  }
}

// "_rels/" goes between the folder and the file name, and ".rels" is added after the full name,
// extension included. A part in the root folder gets no leading slash, so the result has the same
// form as the resolved names above.
TEST(PartNames, RelationshipsLiveBesideThePartNamedAfterIt) {
  EXPECT_EQ(relationshipsPartName("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
  EXPECT_EQ(relationshipsPartName("xl/book.xml"), "xl/_rels/book.xml.rels");
  EXPECT_EQ(relationshipsPartName("workbook.xml"), "_rels/workbook.xml.rels");
  EXPECT_EQ(relationshipsPartName("a/b/c.xml"), "a/b/_rels/c.xml.rels");
}

TEST(PartNames, CompareWithoutRegardToAsciiCase) {
  EXPECT_TRUE(samePartName("xl/sharedStrings.xml", "XL/SHAREDSTRINGS.XML"));
  // One name is the other less its last letter, so a comparison that stops at the end of the
  // shorter name fails here.
  EXPECT_FALSE(samePartName("xl/sharedStrings.xml", "xl/sharedStrings.xm"));
  // Only ASCII letters fold: "Ł" and "ł" are different bytes.
  EXPECT_FALSE(samePartName("xl/\xC5\x81.xml", "xl/\xC5\x82.xml"));
}

}  // namespace
