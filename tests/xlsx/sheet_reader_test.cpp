// readSheet: rows and cells placed, every cell type, bad references and the memory budgets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/read_faults.h"
#include "support/xlsx_builder.h"
#include "xlsx/workbook.h"

namespace {

// Puts sheet XML written in the tests into a whole workbook in memory and checks the table that
// Workbook::readSheet makes of it. workbookWithSheet wraps the rows in the parts a load needs, the
// local readSheet reads sheet 0 and expects success, and shape turns the table into one short
// string for the lists of cases. Tests about exact doubles, refusals or an untouched table look at
// the cells and the returned ReadFault instead. The budget tests derive their sizes from the
// reader's own constants and first assert that these fall on the intended side of the limit.
const char* const kSharedStrings =
    "<sst><si><t>zero</t></si><si><t>one</t></si><si><t>two</t></si></sst>";

// A workbook with one sheet whose sheetData is `rows`, and by default the shared strings "zero",
// "one", "two".
Workbook workbookWithSheet(const std::string& rows, const std::string& shared = kSharedStrings) {
  // The names must agree along the chain: r:id rId1 finds the Relationship of that Id, and its
  // Target, taken relative to xl/, names the sheet part stored below.
  const std::string workbook =
      "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
      "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  const std::string rels =
      "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
  Workbook book;
  const ReadFault fault = book.loadBytes(
      buildStoredZip({{"xl/workbook.xml", workbook},
                      {"xl/_rels/workbook.xml.rels", rels},
                      {"xl/sharedStrings.xml", shared},
                      {"xl/worksheets/sheet1.xml",
                       "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}}));
  // EXPECT and not ASSERT: ASSERT returns without a value, which compiles only in a void function.
  EXPECT_EQ(fault, ReadFault::None);
  return book;
}

// For sheets that must read without a fault. Tests that await a refusal, or that look at what
// happens to an already filled table, call Workbook::readSheet themselves.
SheetTable readSheet(const std::string& rows) {
  const Workbook book = workbookWithSheet(rows);
  SheetTable table;
  EXPECT_EQ(book.readSheet(0, table), ReadFault::None) << rows;
  return table;
}

// A compact picture of a table: rows separated by "|", cells by ",";
// "_" for Empty, "T:text" for Text, "N:text" for Number.
std::string shape(const SheetTable& table) {
  std::string out;
  for (std::size_t r = 0; r < table.size(); ++r) {
    // A row without cells adds nothing between its bars, so "N:1|N:2|||N:5" is five rows with the
    // third and fourth empty. An empty table and a table of one empty row both give "".
    if (r > 0) out += "|";
    for (std::size_t c = 0; c < table[r].size(); ++c) {
      if (c > 0) out += ",";
      const Cell& cell = table[r][c];
      std::string text;
      // Characters beyond ASCII become '?', so shape can't tell one such letter from another; a
      // test that cares must compare cell.text.
      for (char16_t ch : cell.text) text += ch < 0x80 ? static_cast<char>(ch) : '?';
      switch (cell.kind) {
        case CellKind::Empty: out += "_"; break;
        case CellKind::Text: out += "T:" + text; break;
        // This is the number's text, not its double: a wrong cell.number with the right text goes
        // unnoticed here.
        case CellKind::Number: out += "N:" + text; break;
      }
    }
  }
  return out;
}

// Without a t attribute the value alone decides between Number and Text. Nothing is escaped or
// checked, so malformed references and values go into the sheet as given.
std::string numberCellXml(const std::string& ref, const std::string& value) {
  return "<c r=\"" + ref + "\"><v>" + value + "</v></c>";
}

TEST(SheetReader, PlacesRowsAndCells) {
  struct Case {
    const char* what;
    std::string rows;
    std::string expected;
  };
  // In the second case row 3 makes two empty rows before it, and the row without a number takes
  // place 4. Its reference A9 sets only the column. In the third case a row numbered 4 then
  // replaces that row as a whole: the 9 is gone from column A, which leaves "_,N:4" and not
  // "N:9,N:4". Repeated cells work alike, the later C1 taking the place of the earlier one. Markup
  // in a CDATA section is the text of its cell, so the row 2 written there makes no second row.
  const Case cases[] = {
      {"rows 1, 2 and 5 leave two empty rows",
       "<row r=\"1\">" + numberCellXml("A1", "1") + "</row><row r=\"2\">" +
           numberCellXml("A2", "2") + "</row><row r=\"5\">" + numberCellXml("A5", "5") + "</row>",
       "N:1|N:2|||N:5"},
      {"row without number is appended, a later row 4 replaces it",
       "<row r=\"3\">" + numberCellXml("A3", "3") + "</row><row>" + numberCellXml("A9", "9") +
           "</row>",
       "||N:3|N:9"},
      {"...and then replaced",
       "<row r=\"3\">" + numberCellXml("A3", "3") + "</row><row>" + numberCellXml("A9", "9") +
           "</row><row r=\"4\">" + numberCellXml("B4", "4") + "</row>",
       "||N:3|_,N:4"},
      {"unnumbered row without cells is dropped, numbered empty row is kept",
       "<row></row><row r=\"\"/><row r=\"2\"/>", "|"},
      {"a row number between white space", "<row r=\" 2\n\">" + numberCellXml("A2", "1") + "</row>", "|N:1"},
      {"rows out of order",
       "<row r=\"2\">" + numberCellXml("A2", "2") + "</row><row r=\"1\">" + numberCellXml("A1", "1") + "</row>",
       "N:1|N:2"},
      {"columns A and C leave an empty middle cell",
       "<row r=\"1\">" + numberCellXml("A1", "1") + numberCellXml("C1", "3") + "</row>",
       "N:1,_,N:3"},
      {"cells out of order and a repeated reference",
       "<row r=\"1\">" + numberCellXml("C1", "3") + numberCellXml("A1", "1") +
           numberCellXml("C1", "4") + "</row>",
       "N:1,_,N:4"},
      {"the row part of the reference plays no part",
       "<row r=\"2\">" + numberCellXml("B7", "1") + "</row>", "|_,N:1"},
      {"white space after the element names", "<row\nr=\"2\"><c\tr=\"B2\"\r\n><v>1</v></c></row>",
       "|_,N:1"},
      {"a row inside a comment is not read",
       "<!-- <row r=\"1\">" + numberCellXml("A1", "1") + "</row> --><row r=\"2\">" +
           numberCellXml("A2", "2") + "</row>",
       "|N:2"},
      {"a cell inside a comment is not read",
       "<row r=\"1\"><!-- " + numberCellXml("A1", "1") + " -->" + numberCellXml("B1", "2") +
           "</row>",
       "_,N:2"},
      {"a row inside a CDATA section is not read",
       "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t><![CDATA[<row r=\"2\"><c "
       "r=\"A2\"><v>2</v></c></row>]]></t>"
       "</is></c></row>",
       "T:<row r=\"2\"><c r=\"A2\"><v>2</v></c></row>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shape(readSheet(c.rows)), c.expected) << c.what;
  }
  // Letters count in base 26 from A = 1: AB is 1 * 26 + 2 = 28, so the value sits at index 27, and
  // index 26 (AA) is filler.
  const SheetTable wide = readSheet("<row r=\"1\">" + numberCellXml("AB1", "1") + "</row>");
  ASSERT_EQ(wide.size(), 1u);
  ASSERT_EQ(wide[0].size(), 28u);
  EXPECT_EQ(wide[0][27].kind, CellKind::Number);
  EXPECT_EQ(wide[0][26].kind, CellKind::Empty);
}

TEST(SheetReader, DropsCellsWithMalformedReferences) {
  // The last reference is the UTF-8 form of a capital A with an ogonek, then the digit 1. The
  // literal is in two parts because a \x escape takes in every hex digit that follows, and the 1
  // would become part of it.
  const char* const references[] = {"a1",
                                    "A",
                                    "1A",
                                    "A1B",
                                    "A-1",
                                    "A 1",
                                    "\xC4\x84"
                                    "1"};
  for (const char* reference : references) {
    // B1 stands first to tell the outcomes apart: a dropped cell leaves "_,N:2", one read as
    // column A would give "N:9,N:2", and one treated as having no reference would land in C as
    // "_,N:2,N:9".
    const std::string rows = "<row r=\"1\">" + numberCellXml("B1", "2") + numberCellXml(reference, "9") + "</row>";
    EXPECT_EQ(shape(readSheet(rows)), "_,N:2") << reference;
  }
  // Only an attribute of that whole name is the reference; the first of two wins.
  EXPECT_EQ(shape(readSheet("<row r=\"1\"><c xr=\"B1\" r=\"A1\"><v>1</v></c></row>")), "N:1");
  EXPECT_EQ(shape(readSheet("<row r=\"1\"><c r='B1'><v>1</v></c></row>")), "_,N:1");
  // If the second r won, this would be "N:1".
  EXPECT_EQ(shape(readSheet("<row r=\"1\"><c s=\"1\" r=\"C1\" r=\"A1\"><v>1</v></c></row>")), "_,_,N:1");
  // A quote that never closes leaves the start tag, and the row's cells, unread.
  EXPECT_EQ(shape(readSheet("<row r=\"1\"><c r=\"A1><v>1</v></c></row>")), "");
}

// The reference is optional: a cell without one takes the column after the
// previous cell element of its row, whether that one held a value or not.
TEST(SheetReader, CellsWithoutReferenceTakeTheNextColumn) {
  struct Case {
    const char* what;
    std::string rows;
    std::string expected;
  };
  // The next column follows the previous element, not the previous value: B1 without a value still
  // moves the next cell to C. The malformed a2 moves nothing, so the cell after it takes B. In the
  // last case the reference A1 goes back and replaces 1 with 3; the cell after it then takes B and
  // replaces 2 with 4.
  const Case cases[] = {
      {"a row of cells without references",
       "<row r=\"1\"><c><v>1</v></c><c t=\"s\"><v>2</v></c></row>", "N:1,T:two"},
      {"after a referenced cell",
       "<row r=\"1\">" + numberCellXml("C1", "3") + "<c><v>4</v></c></row>", "_,_,N:3,N:4"},
      {"after a cell without value", "<row r=\"1\"><c r=\"B1\" s=\"1\"/><c><v>3</v></c></row>",
       "_,_,N:3"},
      {"an empty reference counts as none",
       "<row r=\"1\"><c r=\"\"><v>1</v></c><c r=\"\"><v>2</v></c></row>", "N:1,N:2"},
      {"a malformed reference does not move the column",
       "<row r=\"1\">" + numberCellXml("A1", "1") + numberCellXml("a2", "x") +
           "<c><v>2</v></c></row>",
       "N:1,N:2"},
      {"each row starts at the first column",
       "<row r=\"1\"><c><v>1</v></c><c><v>2</v></c></row><row r=\"2\"><c><v>3</v></c></row>",
       "N:1,N:2|N:3"},
      {"a later reference goes back",
       "<row r=\"1\"><c><v>1</v></c><c><v>2</v></c>" + numberCellXml("A1", "3") +
           "<c><v>4</v></c></row>",
       "N:3,N:4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shape(readSheet(c.rows)), c.expected) << c.what;
  }
  // XFD is column 16,384, the last one, so the cell without a reference would fall on 16,385. It
  // must be dropped without making the row longer or overwriting the 1 in XFD.
  const SheetTable last =
      readSheet("<row r=\"1\">" + numberCellXml("XFD1", "1") + "<c><v>2</v></c></row>");
  ASSERT_EQ(last.size(), 1u);
  ASSERT_EQ(last[0].size(), static_cast<std::size_t>(kMaxSheetColumns));
  EXPECT_EQ(last[0].back().text, u"1");
}

TEST(SheetReader, ReadsEachCellType) {
  struct Case {
    const char* what;
    std::string cell;
    std::string expected;
  };
  // An index past the three shared strings gives an empty Text cell, not a dropped one. A boolean
  // is TRUE for the value "1" alone, so "1.0" is FALSE. An inlineStr without a text element falls
  // back to its value. The text of a Number comes out without the white space and the plus sign
  // around it: " +12.5 " gives "12.5". Entities are resolved in ordinary text but not in CDATA,
  // where "&amp;" keeps its five characters.
  const Case cases[] = {
      {"shared string", "<c r=\"A1\" t=\"s\"><v>1</v></c>", "T:one"},
      {"shared string index past the table", "<c r=\"A1\" t=\"s\"><v>3</v></c>", "T:"},
      {"shared string index between white space", "<c r=\"A1\" t=\"s\"><v> 2\n</v></c>", "T:two"},
      {"boolean true", "<c r=\"A1\" t=\"b\"><v>1</v></c>", "T:TRUE"},
      {"boolean false", "<c r=\"A1\" t=\"b\"><v>0</v></c>", "T:FALSE"},
      {"boolean with another value", "<c r=\"A1\" t=\"b\"><v>1.0</v></c>", "T:FALSE"},
      {"inline string with escaped ampersand",
       "<c r=\"A1\" t=\"inlineStr\"><is><t>A &amp; B</t></is></c>", "T:A & B"},
      {"inline string with attributes on its text",
       "<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> x </t></is></c>", "T: x "},
      {"rich inline string reads all its runs",
       "<c r=\"A1\" t=\"inlineStr\"><is><r><t>first</t></r><r><t>second</t></r></is></c>",
       "T:firstsecond"},
      {"inline string without text element but with a value is a number",
       "<c r=\"A1\" t=\"inlineStr\"><v>12</v></c>", "N:12"},
      {"formula with a cached word is a text cell",
       "<c r=\"A1\" t=\"str\"><f>A2</f><v>abc</v></c>", "T:abc"},
      {"error value is a text cell", "<c r=\"A1\" t=\"e\"><v>#DIV/0!</v></c>", "T:#DIV/0!"},
      {"a value that is not wholly a number is its text", "<c r=\"A1\"><v>1&amp;2</v></c>",
       "T:1&2"},
      {"a number between white space keeps its characters", "<c r=\"A1\"><v> +12.5 </v></c>", "N:12.5"},
      {"number", "<c r=\"A1\" s=\"3\"><v>-12.25</v></c>", "N:-12.25"},
      {"an attribute whose name ends in t is not the type", "<c r=\"A1\" fmt=\"s\"><v>2</v></c>",
       "N:2"},
      {"first type wins", "<c t=\"b\" r=\"A1\" t=\"s\"><v>1</v></c>", "T:TRUE"},
      {"type with blanks around =", "<c r=\"A1\" t = \"s\"><v>2</v></c>", "T:two"},
      {"type in single quotes", "<c r='A1' t='s'><v>2</v></c>", "T:two"},
      {"white space after the cell name", "<c\nr=\"A1\"\tt=\"s\"><v>2</v></c>", "T:two"},
      {"value element with white space in its tags", "<c r=\"A1\"><v >5</v\n></c>", "N:5"},
      {"a value inside a comment is not the value", "<c r=\"A1\"><!-- <v>9</v> --><v>1</v></c>",
       "N:1"},
      {"a comment inside the value", "<c r=\"A1\" t=\"s\"><v>1<!-- 2 --></v></c>", "T:one"},
      {"a value in a CDATA section", "<c r=\"A1\"><v><![CDATA[12.5]]></v></c>", "N:12.5"},
      {"an inline string in a CDATA section",
       "<c r=\"A1\" t=\"inlineStr\"><is><t><![CDATA[A &amp; <B>]]></t></is></c>", "T:A &amp; <B>"},
      {"an inline string with an empty text", "<c r=\"A1\" t=\"inlineStr\"><is><t/></is></c>",
       "T:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shape(readSheet("<row r=\"1\">" + c.cell + "</row>")), c.expected) << c.what;
  }
}

TEST(SheetReader, DropsCellsWithoutValue) {
  // An empty value, a value whose end tag is missing and an <is> without <t> all count as no
  // value. That differs from <is><t/></is>, which the test above reads as an empty Text cell.
  const char* const cells[] = {
      "<c r=\"A1\" s=\"2\"/>",
      "<c r=\"A1\"><f>SUM(B1:B2)</f></c>",
      "<c r=\"A1\"><v></v></c>",
      "<c r=\"A1\" t=\"s\"></c>",
      "<c r=\"A1\" t=\"inlineStr\"><is></is></c>",
      "<c r=\"A1\"><v>1</c>",
  };
  for (const char* cell : cells) {
    // B1 shows that the reader goes on after the dropped cell, even after the unclosed <v>, and
    // its place in the second column makes the missing A1 visible as "_".
    EXPECT_EQ(shape(readSheet(std::string("<row r=\"1\">") + cell + numberCellXml("B1", "2") + "</row>")), "_,N:2")
        << cell;
  }
}

TEST(SheetReader, ReadsNumbersOnlyWhenTheWholeValueIsOne) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* value;
    double expected;
  };
  // A bare std::from_chars would not meet this table: it takes no leading plus sign or white
  // space, and for 1e400 or 1e-400 it reports an error and leaves the value as it was, where the
  // sheet must give infinity or 0. Exponents may have more digits than an integer type holds.
  // 9007199254740993 is 2^53 + 1, which no double can hold, so the literal beside it and the
  // reader must both round to 9007199254740992.
  const Case cases[] = {
      {"42", 42},
      {"-0.5", -0.5},
      {"1234.5678", 1234.5678},
      {"1.5E3", 1500},
      {"1.5e+3", 1500},
      {"25e-1", 2.5},
      {".5", 0.5},
      {"7.", 7},
      {"45292", 45292},                          // a date serial
      {"0.1", 0.1},
      {"+1", 1},
      {" 1", 1},
      {"\t-2\r\n", -2},
      {"infinity", inf},
      {"1e400", inf},
      {"-1e400", -inf},
      {"123456789e999999999999999999", inf},
      {"1e-400", 0},
      {"0.000000001e-999999999999", 0},
      {"inf", inf},
      {"-Infinity", -inf},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9e-324", 4.9e-324},
      // Around the limits of exact digits and exact powers of ten.
      {"45792.5825462963", 45792.5825462963},
      {"-46021.99998842592", -46021.99998842592},
      {"000123.4500", 123.45},
      {"9007199254740992", 9007199254740992.0},
      {"9007199254740993", 9007199254740993.0},
      {"0.30000000000000004", 0.30000000000000004},
      {"1.2345678901234567890123", 1.2345678901234567890123},
      {"0.0000000000000000000001", 1e-22},
      {"0.00000000000000000000001", 1e-23},
      {"123456789.0123456789", 123456789.0123456789},
  };
  for (const Case& c : cases) {
    const SheetTable table = readSheet("<row r=\"1\">" + numberCellXml("A1", c.value) + "</row>");
    ASSERT_EQ(table.size(), 1u) << c.value;
    ASSERT_EQ(table[0].size(), 1u) << c.value;
    EXPECT_EQ(table[0][0].kind, CellKind::Number) << c.value;
    // Exact equality, not a tolerance: a result one bit away from the nearest double fails.
    EXPECT_EQ(table[0][0].number, c.expected) << c.value;
  }
  // NaN equals nothing, itself included, so these can't stand in the table above and need isnan.
  for (const char* word : {"nan", "NaN", "-nan", "+NAN"}) {
    const SheetTable table = readSheet("<row r=\"1\">" + numberCellXml("A1", word) + "</row>");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_TRUE(std::isnan(table[0][0].number)) << word;
  }
  // Read by its leading part any of these would be a figure the sheet does
  // not hold (12,5 as 12, 1 000 as 1): it is a text cell of the value as written.
  const char* const notNumbers[] = {"12,5", "1 000", "1e5x", "abc", "12abc", "1e", "1e+", "0x1A", "-", ".",
                                    "-.", "++1", "+-1", "INFINITYx", "infinit", "NANx", "1.2.3", "1e5 x"};
  for (const char* value : notNumbers) {
    const SheetTable table = readSheet("<row r=\"1\">" + numberCellXml("A1", value) + "</row>");
    ASSERT_EQ(table.size(), 1u) << value;
    ASSERT_EQ(table[0].size(), 1u) << value;
    EXPECT_EQ(table[0][0].kind, CellKind::Text) << value;
    // The number of a Text cell stays 0, so no leading part such as the 12 of "12,5" is left in it
    // for a caller that reads the number without looking at the kind.
    EXPECT_EQ(table[0][0].number, 0) << value;
    // The values are plain ASCII, so widening them character by character gives the expected
    // UTF-16.
    EXPECT_EQ(table[0][0].text, std::u16string(value, value + std::strlen(value))) << value;
  }
}

// Plain decimals (digits and at most one point) take a shortcut of their own;
// across digit counts and point positions on both sides of its limits (19
// digits, 2^53, 22 places) they must read exactly as the standard converter
// reads them.
TEST(SheetReader, PlainDecimalsReadAsTheStandardConverterReadsThem) {
  // The fixed seed gives the same values on each run. Taking remainders, and not a standard
  // distribution, keeps them the same across library implementations too.
  std::mt19937_64 rng(53);
  std::vector<std::string> values;
  // 300 pairs of digit count and point position with six samples each, half of them negative, make
  // 1,800 values. The digits are random from the first one on, so leading zeros come up as well.
  for (int digitCount = 1; digitCount <= 24; ++digitCount) {
    // The point goes before digit `point`; at digitCount there is none.
    for (int point = 1; point <= digitCount; ++point) {
      for (int sample = 0; sample < 6; ++sample) {
        std::string value = sample % 2 == 0 ? "" : "-";
        for (int i = 0; i < digitCount; ++i) {
          if (i == point) value += '.';
          value += static_cast<char>('0' + rng() % 10);
        }
        values.push_back(value);
      }
    }
  }
  // Both values have the digits 90071992547409925, fewer than 19 but above 2^53. The first must
  // round to 9007199254740992; the second is exactly a double, since doubles of that size lie
  // 0.125 apart.
  values.push_back("9007199254740992.5");
  values.push_back("900719925474099.25");
  // With an exponent: digits around the exact range, exponents around the
  // exact powers of ten, and random doubles as the shortest forms print them.
  const char* const exponentMarks[] = {"E", "e", "E+", "E-", "e-"};
  for (int sample = 0; sample < 6000; ++sample) {
    std::string value = sample % 3 == 0 ? "-" : "";
    const int digitCount = 1 + static_cast<int>(rng() % 20);
    // A point at 0 or at digitCount is never written, so those samples are whole numbers with an
    // exponent.
    const int point = static_cast<int>(rng() % static_cast<std::uint64_t>(digitCount + 1));
    for (int i = 0; i < digitCount; ++i) {
      if (i == point && i > 0) value += '.';
      value += static_cast<char>('0' + rng() % 10);
    }
    value += exponentMarks[rng() % std::size(exponentMarks)];
    // Exponents run from 0 to 39 with either sign, well past 22, the last power of ten that a
    // double holds exactly.
    value += std::to_string(rng() % 40);
    values.push_back(value);
  }
  for (int sample = 0; sample < 6000; ++sample) {
    // The shift leaves 53 random bits, which convert to double without rounding, and ldexp then
    // scales them by a power of two from 2^-130 to 2^29.
    const double d = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 160) - 130);
    char buffer[64];
    // Without a precision to_chars writes the shortest text that reads back as the same double.
    // The call below cuts the value to seven significant digits, which mostly names another
    // double.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, sample % 2 ? d : -d);
    values.push_back(std::string(buffer, end.ptr));
    const auto general = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific, 6);
    values.push_back(std::string(buffer, general.ptr));
  }
  std::string rows;
  // One sheet holds all 19,802 values, one to a row, so the workbook is built and loaded once;
  // values[i] comes back as table[i][0].
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string row = std::to_string(i + 1);
    rows += "<row r=\"" + row + "\">" + numberCellXml("A" + row, values[i]) + "</row>";
  }
  const SheetTable table = readSheet(rows);
  ASSERT_EQ(table.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    double expected = 0;
    const std::string& value = values[i];
    // The standard converter must accept each value. None is out of range for it: with at most 24
    // digits and small exponents they stay far from the limits of a double.
    ASSERT_EQ(std::from_chars(value.data(), value.data() + value.size(), expected).ec, std::errc()) << value;
    ASSERT_EQ(table[i].size(), 1u) << value;
    // memcmp compares the bits and so tells -0 from 0, which == takes for equal; a value such as
    // "-0" can come up among the samples.
    EXPECT_EQ(std::memcmp(&table[i][0].number, &expected, sizeof expected), 0) << value;
  }
}

// Columns beyond the format's limits would make a row enormous (or overflow
// the column arithmetic); such cells are ignored. (Rows beyond them damage
// the sheet.)
TEST(SheetReader, IgnoresColumnsBeyondTheFormatLimits) {
  struct Case {
    const char* what;
    std::string rows;
    std::size_t rowCount;
    std::size_t lastRowLength;
  };
  // XFD is column 16,384 and XFE the one after it. ZZZZZZZ would be column 8,353,082,582, more
  // than 32 bits hold, while six letters, at most 321,272,406, still fit. An overflow that wrapped
  // round to a small column would place the cell and could make the row longer than 1. In the
  // first case the 1,048,575 rows before the last are empty and must still fit the table budget.
  const Case cases[] = {
      {"last row of the format", "<row r=\"1048576\">" + numberCellXml("B1048576", "2") + "</row>", 1048576, 2},
      {"column XFD is the last", "<row r=\"1\">" + numberCellXml("XFD1", "1") + "</row>", 1, 16384},
      {"column XFE is dropped", "<row r=\"1\">" + numberCellXml("A1", "1") + numberCellXml("XFE1", "1") + "</row>",
       1, 1},
      {"seven letters would overflow", "<row r=\"1\">" + numberCellXml("A1", "1") + numberCellXml("ZZZZZZZ1", "1") +
                                           "</row>",
       1, 1},
      {"many letters", "<row r=\"1\">" + numberCellXml("A1", "1") + numberCellXml(std::string(40, 'Z') + "1", "1") +
                           "</row>",
       1, 1},
  };
  for (const Case& c : cases) {
    const SheetTable table = readSheet(c.rows);
    EXPECT_EQ(table.size(), c.rowCount) << c.what;
    if (!table.empty()) {
      EXPECT_EQ(table.back().size(), c.lastRowLength) << c.what;
    }
  }
}

std::string repeated(const std::string& piece, std::size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// The size of the sheet part that workbookWithSheet writes for `rows`.
std::size_t sheetPartSize(const std::string& rows) {
  // Must follow the wrapping in workbookWithSheet: the budget goes by the size of the whole part,
  // these elements included.
  return std::string("<worksheet><sheetData></sheetData></worksheet>").size() + rows.size();
}

// A short row whose one cell sits in the last column needs 16,384 cells; many
// of them would add up to an immense table from a few kilobytes of XML, and
// the read is refused once the sheet has asked for more than its budget,
// which for so small a part is about the floor. Fewer of them read normally.
TEST(SheetReader, RefusesASheetWhoseFillerCellsWouldExhaustMemory) {
  const std::size_t rowBytes = kMaxSheetColumns * sizeof(Cell);
  // The division rounds down, so one more row passes the floor; the second covers what the small
  // part adds to the budget. The ASSERT below checks that this is enough.
  const std::size_t overBudget = kSheetTableFloorBytes / rowBytes + 2;
  // The row has no number, so each copy is appended as a new row with 16,383 filler cells of its
  // own, all from 35 characters of XML.
  const std::string row = "<row>" + numberCellXml("XFD1", "1") + "</row>";
  const std::string rows = repeated(row, overBudget);
  ASSERT_LT(sheetTableBudget(sheetPartSize(rows)), overBudget * rowBytes);
  EXPECT_LT(rows.size(), std::size_t{8192});

  // Content from before the call: a refused read must leave the caller's table as it was, not
  // cleared or half filled.
  SheetTable table{{Cell{u"keep", 0, CellKind::Text}}};
  EXPECT_EQ(workbookWithSheet(rows).readSheet(0, table), ReadFault::OverBudget);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0][0].text, u"keep");

  // Three quarters of the count leaves room for what the table needs besides the cells counted in
  // rowBytes.
  ASSERT_EQ(workbookWithSheet(repeated(row, overBudget * 3 / 4)).readSheet(0, table),
            ReadFault::None);
  ASSERT_EQ(table.size(), overBudget * 3 / 4);
  EXPECT_EQ(table.back().size(), static_cast<std::size_t>(kMaxSheetColumns));
}

// Above the floor the budget grows with the part: cells that copy a shared
// string take about twelve bytes of table per byte of XML and are read in
// full even where they take more than the floor, while as many cells of the
// same size naming a longer string, thirty bytes per byte, are refused. (All
// cells are A1, replacing each other, so the test itself stays small.)
TEST(SheetReader, TheTableBudgetFollowsThePartSize) {
  const std::size_t rowCount = 6500;
  // The long x attribute only adds size to the part: a cell is 1,023 bytes of XML. A copied string
  // of 6,000 characters takes 12,000 bytes as UTF-16, one of 16,000 takes 32,000.
  const std::string cell = "<c r=\"A1\" x=\"" + std::string(990, 'x') + "\" t=\"s\"><v>0</v></c>";
  const std::string rows = "<row r=\"1\">" + repeated(cell, rowCount) + "</row>";
  // The sum runs over all the cells although each replaces the one before: the budget counts what
  // the sheet has asked for in total, not what the table holds at the end.
  const auto tableBytes = [&](std::size_t length) {
    return sizeof(SheetRow) + rowCount * (sizeof(Cell) + length * sizeof(char16_t));
  };
  const auto sharedOf = [](std::size_t length) {
    return "<sst><si><t>" + std::string(length, 's') + "</t></si></sst>";
  };
  const std::size_t budget = sheetTableBudget(sheetPartSize(rows));
  // These three put the sizes in order: floor, 6,000 characters, budget, 16,000 characters. If the
  // constants or sizeof(Cell) change, they fail first and show that the test's sizes need
  // adjusting.
  ASSERT_GT(tableBytes(6000), kSheetTableFloorBytes);
  ASSERT_LT(tableBytes(6000), budget);
  ASSERT_GT(tableBytes(16000), budget);

  SheetTable table;
  ASSERT_EQ(workbookWithSheet(rows, sharedOf(6000)).readSheet(0, table), ReadFault::None);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0][0].text.size(), 6000u);
  EXPECT_EQ(workbookWithSheet(rows, sharedOf(16000)).readSheet(0, table), ReadFault::OverBudget);
  // Still the string of the read before, as the refused one changed nothing.
  EXPECT_EQ(table[0][0].text.size(), 6000u);
}

// Each cell naming a shared string holds its own copy of it: one long string
// named by many cells is refused the same way.
TEST(SheetReader, RefusesASheetWhoseSharedStringCopiesWouldExhaustMemory) {
  const std::size_t length = 1 << 20;
  const std::string workbook =
      "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
      "<sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
  const std::string rels = "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/s.xml\"/></Relationships>";
  const std::string shared = "<sst><si><t>" + std::string(length, 'x') + "</t></si></sst>";
  const std::string cell = "<c r=\"A1\" t=\"s\"><v>0</v></c>";
  const auto sheetOf = [&](std::size_t count) {
    return "<row r=\"1\">" + repeated(cell, count) + "</row>";
  };
  // The string is one byte per character in the XML but two in each cell's copy, so a copy takes 2
  // MiB.
  const std::size_t copyBytes = length * sizeof(char16_t);
  const std::size_t overBudget = kSheetTableFloorBytes / copyBytes + 2;
  // The part here is the bare row without a worksheet element, so its own size counts and not
  // sheetPartSize.
  ASSERT_LT(sheetTableBudget(sheetOf(overBudget).size()), overBudget * copyBytes);
  auto bookWithCells = [&](std::size_t count) {
    Workbook book;
    EXPECT_EQ(book.loadBytes(buildStoredZip({{"xl/workbook.xml", workbook},
                                             {"xl/_rels/workbook.xml.rels", rels},
                                             {"xl/sharedStrings.xml", shared},
                                             {"xl/worksheets/s.xml", sheetOf(count)}})),
              ReadFault::None);
    return book;
  };
  SheetTable table;
  EXPECT_EQ(bookWithCells(overBudget).readSheet(0, table), ReadFault::OverBudget);
  EXPECT_TRUE(table.empty());
  ASSERT_EQ(bookWithCells(overBudget * 3 / 4).readSheet(0, table), ReadFault::None);
  // The cells are all A1, so one cell is left in the end, however many copies were charged to the
  // budget.
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0][0].text.size(), length);
}

TEST(SheetReader, FailsOnlyForAMissingSheetAndLeavesTheTable) {
  SheetTable table{{Cell{u"keep", 0, CellKind::Text}}};
  // The workbook has one sheet, so index 1 is the first past the end.
  const Workbook book = workbookWithSheet("<row r=\"1\">" + numberCellXml("A1", "1") + "</row>");
  EXPECT_EQ(book.readSheet(1, table), ReadFault::MissingSheet);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0][0].text, u"keep");

  // The second way to miss a sheet: it is listed and has a relationship, but the archive holds no
  // part of that name. Loading still succeeds, and the fault comes only when the sheet is read.
  Workbook missingPart;
  ASSERT_EQ(missingPart.loadBytes(buildStoredZip(
                {{"xl/workbook.xml",
                  "<sheet "
                  "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                  "name=\"S\" r:id=\"rId1\"/>"},
                 {"xl/_rels/workbook.xml.rels",
                  "<Relationship Id=\"rId1\" Target=\"worksheets/none.xml\"/>"}})),
            ReadFault::None);
  EXPECT_EQ(missingPart.readSheet(0, table), ReadFault::MissingSheet);
  EXPECT_EQ(table[0][0].text, u"keep");

  // A read that succeeds replaces the old content and does not add to it: "keep" is gone.
  ASSERT_EQ(book.readSheet(0, table), ReadFault::None);
  EXPECT_EQ(shape(table), "N:1");
}

TEST(SheetReader, ReadsABuiltWorkbookWithEveryCellKind) {
  Workbook book;
  // The {} among the cells leaves a gap in its row, and the {} in the second sheet is a row
  // without cells. Both must keep their places, so boolCell(true) stays in the fourth column and
  // the 3 in the second row.
  ASSERT_EQ(
      book.loadBytes(buildWorkbook(
          {{"Pierwszy",
            {{sharedCell("Symbol"), sharedCell("Zysk"), {}, boolCell(true)},
             {sharedCell("Zażółć"), numberCell(-1.25), inlineCell("x & y"), boolCell(false)}}},
           {"Drugi", {{}, {numberCell("3")}}}})),
      ReadFault::None);
  SheetTable first;
  ASSERT_EQ(book.readSheet(0, first), ReadFault::None);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(first[1].size(), 4u);
  EXPECT_EQ(first[0][0].text, u"Symbol");
  EXPECT_EQ(first[0][2].kind, CellKind::Empty);
  EXPECT_EQ(first[0][3].text, u"TRUE");
  EXPECT_EQ(first[1][0].text, u"Zażółć");
  // -1.25 is exact in binary, so plain equality will do.
  EXPECT_EQ(first[1][1].number, -1.25);
  EXPECT_EQ(first[1][1].text, u"-1.25");
  EXPECT_EQ(first[1][2].text, u"x & y");
  EXPECT_EQ(first[1][3].text, u"FALSE");
  SheetTable second;
  ASSERT_EQ(book.readSheet(1, second), ReadFault::None);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_TRUE(second[0].empty());
  EXPECT_EQ(second[1][0].number, 3);
}

}  // namespace
