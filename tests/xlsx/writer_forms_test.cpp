// The common spreadsheet writers' forms of a workbook, each built from the same data, read as the plain form.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/read_faults.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "xlsx/workbook.h"

namespace {

// The tests take a workbook built from fixed data, rewrite its parts as text into another form and
// compare what both read as. A rewrite works on the list of members before they are packed.
// figures then loads the archive and turns the sheet names and cells, or the fault, into one line
// of text, so that one string comparison covers everything. Single cells go the same way, each set
// into a small workbook and compared with a plain cell of the same value. Since those comparisons
// set one reading against another, a separate test fixes the plain reading by a literal text.
constexpr const char* kSml = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPkg = "http://schemas.openxmlformats.org/package/2006/relationships";

// The broker's two sheets in miniature, in the plain form: shared strings,
// inline strings, numbers and booleans.
std::vector<TestSheet> plainSheets() {
  // The Polish letters are UTF-8 bytes written as escapes, and the literals are broken after them
  // so that the following "c" isn't taken as another hexadecimal digit.
  return {
      {"CLOSED POSITION HISTORY",
       {{sharedCell("Position"), sharedCell("Symbol"), sharedCell("Close time"),
         sharedCell("Gross P/L"), inlineCell("Komentarz"), sharedCell("Aktywna")},
        {numberCell("1001"), sharedCell("CDR.PL"), numberCell("45000.75"), numberCell("-12.5"),
         inlineCell("zamkni\xC4\x99""cie"), boolCell(true)},
        {numberCell("1002"), sharedCell("KGHM.PL"), numberCell("45001.5"), numberCell("3.25"),
         inlineCell("r\xC4\x99""cznie"), boolCell(false)}}},
      {"CASH OPERATION HISTORY",
       {{sharedCell("Type"), sharedCell("Time"), sharedCell("Amount")},
        {sharedCell("deposit"), numberCell("44348"), numberCell("1000")}}},
  };
}

// The search goes on behind the inserted text, so `to` may contain `from`: "<worksheet " can
// become "<worksheet xmlns:s=... " without being found again. `from` must not be empty, and a text
// that doesn't occur leaves the input unchanged, so the rewrites have to match the builder's
// spelling exactly.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

using Members = std::vector<ZipMember>;

// Returns the member itself, so that callers edit it in place; the reference holds until members
// are added or removed. The name is compared exactly, letter case included, and after a rename the
// new name must be used.
ZipMember& member(Members& members, const std::string& name) {
  for (ZipMember& m : members) {
    if (m.name == name) return m;
  }
  // A miss is recorded as a test failure and the caller gets an empty stand-by member, so its
  // edits still have somewhere to go and the test runs on to its end.
  ADD_FAILURE() << "no member " << name;
  static ZipMember none;
  return none;
}

void removeMember(Members& members, const std::string& name) {
  std::erase_if(members, [&](const ZipMember& m) { return m.name == name; });
}

// Every element of `xml` given the prefix, and its default namespace
// declaration turned into one for the prefix.
std::string prefixElements(const std::string& xml, const std::string& prefix) {
  std::string out;
  for (std::size_t i = 0; i < xml.size(); ++i) {
    out.push_back(xml[i]);
    // A "<" at the very end has no character after it to look at, and is copied as it stands.
    if (xml[i] != '<' || i + 1 == xml.size()) continue;
    const char next = xml[i + 1];
    if (next == '/') {
      // The slash goes out before the prefix and is then skipped, so "</row>" becomes "</x:row>"
      // and not "</x:/row>".
      out += "/" + prefix + ":";
      ++i;
    } else if (next != '?' && next != '!') {
      // "<row" becomes "<x:row", while "<?" and "<!" are left alone because declarations and
      // comments take no prefix. Each other "<" counts as the start of a tag, so the text must
      // hold literal ones in escaped form.
      out += prefix + ":";
    }
  }
  // With the default declaration turned into one for the prefix, unprefixed names would no longer
  // be in the namespace. That is why all the elements have to be renamed in the same pass.
  // Attributes keep their names.
  return replaceAll(out, " xmlns=\"", " xmlns:" + prefix + "=\"");
}

// These are the parts whose elements are in the SpreadsheetML namespace. Relationship parts have
// another one and are given their own prefix where a form asks for it.
bool isSheetOrPart(const std::string& name) {
  return name.starts_with("xl/worksheets/") || name == "xl/workbook.xml" ||
         name == "xl/sharedStrings.xml";
}

// UTF-16 with a byte order mark, the declaration saying so.
std::string utf16(const std::string& utf8, bool bigEndian) {
  // The declaration is changed before the conversion, while it can still be searched for as plain
  // bytes.
  const std::u16string units = utf8ToWide(replaceAll(utf8, "encoding=\"UTF-8\"", "encoding=\"UTF-16\""));
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : units) {
    // Each unit is split by value and not by its place in memory, so the result doesn't depend on
    // the machine. The letter U+0142 gives the bytes 01 42 in big-endian order and 42 01 in
    // little-endian order.
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out.push_back(bigEndian ? high : low);
    out.push_back(bigEndian ? low : high);
  }
  return out;
}

// What the import sees of a workbook: its sheet names and, for every cell,
// its kind with the text of a Text cell or the number of a Number cell.
std::string figures(const std::vector<std::uint8_t>& zip) {
  Workbook book;
  if (const ReadFault fault = book.loadBytes(zip); fault != ReadFault::None) {
    // A fault becomes part of the text instead of ending the test. A form that doesn't open then
    // shows as a difference that names the fault, and a test can also expect it.
    return std::string("does not open: ").append(readFaultName(fault));
  }
  std::string out;
  for (std::size_t i = 0; i < book.sheetNames.size(); ++i) {
    out += '[';
    out += wideToUtf8(book.sheetNames[i]);
    out += ']';
    SheetTable table;
    if (const ReadFault fault = book.readSheet(i, table); fault != ReadFault::None) {
      out += "unreadable: ";
      out += readFaultName(fault);
      // A sheet that can't be read doesn't hide the ones after it.
      continue;
    }
    for (const SheetRow& row : table) {
      for (const Cell& cell : row) {
        char number[40];
        // 17 significant digits tell any two different doubles apart, so equal text means an equal
        // number. The longest such text is well below 40 characters.
        std::snprintf(number, sizeof number, "%.17g", cell.number);
        // A Number cell shows its number and not its text, so "+5" and "5" count as the same. An
        // Empty cell still puts out a mark, which makes a shifted column visible.
        switch (cell.kind) {
          case CellKind::Empty: out += "_,"; break;
          case CellKind::Text:
            out += "T:";
            out += wideToUtf8(cell.text);
            out += ',';
            break;
          case CellKind::Number:
            out += "N:";
            out += number;
            out += ',';
            break;
        }
      }
      out += "|";
    }
  }
  return out;
}

std::string plainFigures() { return figures(buildWorkbook(plainSheets())); }

// The other tests would pass if both forms were misread alike; this one sets the plain reading
// down in full. Booleans come out as the texts TRUE and FALSE.
TEST(WriterForms, ThePlainFormReadsAsItsData) {
  EXPECT_EQ(plainFigures(),
            "[CLOSED POSITION HISTORY]T:Position,T:Symbol,T:Close time,T:Gross P/L,T:Komentarz,"
            "T:Aktywna,|N:1001,T:CDR.PL,N:45000.75,N:-12.5,T:zamkni\xC4\x99""cie,T:TRUE,|"
            "N:1002,T:KGHM.PL,N:45001.5,N:3.25,T:r\xC4\x99""cznie,T:FALSE,|"
            "[CASH OPERATION HISTORY]T:Type,T:Time,T:Amount,|T:deposit,N:44348,N:1000,|");
}

// One way of writing the whole package. `rewrite` changes the members in place, and `what` serves
// both as the failure message and as the source of the test's name.
struct PackageForm {
  const char* what;
  std::function<void(Members&)> rewrite;
};

void addSharedStringsRelationship(Members& members, const std::string& target,
                                  const std::string& relationshipsPart = "xl/_rels/workbook.xml.rels") {
  std::string& rels = member(members, relationshipsPart).data;
  // The new entry goes in just before the closing tag. Its id must not be in use already, as a
  // later relationship with the same id replaces the earlier one. The target counts from the
  // folder of the part that owns the relationships.
  rels = replaceAll(rels, "</Relationships>",
                    "<Relationship Id=\"rId99\" Type=\"" + std::string(kRel) +
                        "/sharedStrings\" Target=\"" + target + "\"/></Relationships>");
}

// Changes the name of the member alone. References to it in other parts stay as they are and need
// a rewrite of their own, unless the form is about that difference.
void renameMember(Members& members, const std::string& from, const std::string& to) {
  member(members, from).name = to;
}

// Each form must leave the data unchanged and alter just its wording, because the result is
// compared with the plain figures. Within a form, a rename comes before the lookups that use the
// new name.
const PackageForm kPackageForms[] = {
    {"x: prefix on the elements of every part",
     [](Members& m) {
       for (ZipMember& part : m) {
         if (isSheetOrPart(part.name)) part.data = prefixElements(part.data, "x");
         if (part.name.ends_with(".rels")) part.data = prefixElements(part.data, "pr");
       }
     }},
    {"ns0: prefix, and the relationship id under another prefix",
     [](Members& m) {
       for (ZipMember& part : m) {
         if (isSheetOrPart(part.name)) part.data = prefixElements(part.data, "ns0");
       }
       std::string& workbook = member(m, "xl/workbook.xml").data;
       // The declaration and its uses have to change together: an id under an undeclared prefix
       // names no sheet, and the workbook wouldn't open.
       workbook = replaceAll(replaceAll(workbook, "xmlns:r=", "xmlns:ns="), " r:id=", " ns:id=");
     }},
    {"SpreadsheetML bound both to the default and to a prefix",
     [](Members& m) {
       std::string& sheet = member(m, "xl/worksheets/sheet1.xml").data;
       // The default declaration stays, so the rows are read through the prefix s and the cells
       // inside them through the default namespace, both in one sheet.
       sheet = replaceAll(sheet, "<worksheet ", "<worksheet xmlns:s=\"" + std::string(kSml) + "\" ");
       sheet = replaceAll(replaceAll(sheet, "<row ", "<s:row "), "</row>", "</s:row>");
     }},
    {"the prefix declared on each row instead of the root",
     [](Members& m) {
       std::string& sheet = member(m, "xl/worksheets/sheet1.xml").data;
       // The root knows nothing of the prefix here. A reader that looks for declarations on the
       // root element alone would find no rows.
       sheet = replaceAll(sheet, "<row ", "<s:row xmlns:s=\"" + std::string(kSml) + "\" ");
       sheet = replaceAll(sheet, "</row>", "</s:row>");
     }},
    {"strict namespaces",
     [](Members& m) {
       for (ZipMember& part : m) {
         // The two namespaces are replaced in all parts, so that elements and the prefix of the
         // relationship ids change together. The namespace of the package relationships stays the
         // same in this form.
         part.data = replaceAll(part.data, kSml, "http://purl.oclc.org/ooxml/spreadsheetml/main");
         part.data = replaceAll(part.data, kRel, "http://purl.oclc.org/ooxml/officeDocument/relationships");
       }
     }},
    {"the workbook part named by the package's relationships",
     [](Members& m) {
       renameMember(m, "xl/workbook.xml", "xl/book.xml");
       // The relationships of a part are found by its name, in the _rels folder beside it, so they
       // have to be renamed along with the workbook part.
       renameMember(m, "xl/_rels/workbook.xml.rels", "xl/_rels/book.xml.rels");
       std::string& rels = member(m, "_rels/.rels").data;
       rels = replaceAll(rels, "Target=\"xl/workbook.xml\"", "Target=\"/xl/book.xml\"");
     }},
    {"the workbook part in the package root",
     [](Members& m) {
       renameMember(m, "xl/workbook.xml", "workbook.xml");
       renameMember(m, "xl/_rels/workbook.xml.rels", "_rels/workbook.xml.rels");
       std::string& rels = member(m, "_rels/workbook.xml.rels").data;
       // Relative targets count from the folder of the workbook part. With that part in the root,
       // "worksheets/sheet1.xml" would miss the xl folder, so the folder is written into the
       // target.
       rels = replaceAll(rels, "Target=\"worksheets/", "Target=\"xl/worksheets/");
       // The shared strings stay in xl while the workbook part has left it, so a relationship says
       // where they are, counted from the root.
       addSharedStringsRelationship(m, "xl/sharedStrings.xml", "_rels/workbook.xml.rels");
       std::string& packageRels = member(m, "_rels/.rels").data;
       packageRels = replaceAll(packageRels, "Target=\"xl/workbook.xml\"", "Target=\"workbook.xml\"");
     }},
    {"the shared strings under another name, found by their relationship",
     [](Members& m) {
       renameMember(m, "xl/sharedStrings.xml", "xl/strings/shared.xml");
       // Counted from xl, this target gives "xl/strings/shared.xml", the name set in the line
       // above.
       addSharedStringsRelationship(m, "strings/shared.xml");
     }},
    {"the shared strings named in another letter case",
     [](Members& m) { renameMember(m, "xl/sharedStrings.xml", "xl/SharedStrings.xml"); }},
    {"sheet targets absolute and with dot segments",
     [](Members& m) {
       std::string& rels = member(m, "xl/_rels/workbook.xml.rels").data;
       rels = replaceAll(rels, "Target=\"worksheets/sheet1.xml\"", "Target=\"/xl/worksheets/sheet1.xml\"");
       // Starting in xl, the path goes up to the root, back into xl, into worksheets, out of it
       // and in again, which ends at "xl/worksheets/sheet2.xml".
       rels = replaceAll(rels, "Target=\"worksheets/sheet2.xml\"",
                         "Target=\"./../xl/./worksheets/../worksheets/sheet2.xml\"");
     }},
    {"part names in other letter cases than their references",
     [](Members& m) {
       // References and member names differ in letter case at each step: from the package to the
       // workbook part, from there to its relationships, and on to the first sheet. Each lookup
       // must ignore case on its own, or the chain breaks there.
       renameMember(m, "xl/workbook.xml", "xl/Book.xml");
       renameMember(m, "xl/_rels/workbook.xml.rels", "XL/_RELS/BOOK.XML.RELS");
       renameMember(m, "_rels/.rels", "_Rels/.RELS");
       renameMember(m, "xl/worksheets/sheet1.xml", "XL/Worksheets/Sheet1.xml");
       std::string& rels = member(m, "_Rels/.RELS").data;
       rels = replaceAll(rels, "Target=\"xl/workbook.xml\"", "Target=\"xl/book.xml\"");
     }},
    {"no package relationships: the usual names",
     [](Members& m) { removeMember(m, "_rels/.rels"); }},
    {"package relationships naming a missing part: the usual names",
     [](Members& m) {
       std::string& rels = member(m, "_rels/.rels").data;
       // The relationship itself is well-formed but leads to no member, so the reader has to go
       // back to the usual name instead of failing.
       rels = replaceAll(rels, "Target=\"xl/workbook.xml\"", "Target=\"xl/none.xml\"");
     }},
    {"sheet names written with character references",
     [](Members& m) {
       std::string& workbook = member(m, "xl/workbook.xml").data;
       // &#67; is "C" and &#x48; is "H", so the decoded names are the plain ones. One is a decimal
       // reference and the other a hexadecimal one.
       workbook = replaceAll(workbook, "\"CLOSED POSITION", "\"&#67;LOSED POSITION");
       workbook = replaceAll(workbook, "CASH OPERATION HISTORY", "CASH OPERATION &#x48;ISTORY");
     }},
    {"every part in UTF-16",
     [](Members& m) {
       for (ZipMember& part : m) {
         // Parts whose names end in "2.xml" are written big-endian and the others little-endian,
         // so one package mixes the two and the order must be found out for each part.
         if (part.name != "[Content_Types].xml") part.data = utf16(part.data, part.name.ends_with("2.xml"));
       }
     }},
};

// GoogleTest finds this function by its name and argument and uses it to show a parameter. Without
// it, a failure would print the bytes of the struct.
void PrintTo(const PackageForm& form, std::ostream* os) { *os << form.what; }

class PackageFormTest : public testing::TestWithParam<PackageForm> {};

// The members are built anew for each form, so one rewrite can't affect the next.
TEST_P(PackageFormTest, ReadsAsThePlainForm) {
  Members members = workbookMembers(plainSheets());
  GetParam().rewrite(members);
  EXPECT_EQ(figures(buildStoredZip(members)), plainFigures()) << GetParam().what;
}

// GoogleTest takes letters, digits and underscores in the name of a parameterised test. Other
// characters are dropped and the letter after them is made upper case: "ISO date-time" becomes
// "ISODateTime". Names within a suite must be unique, so two descriptions must not differ in
// punctuation or blanks alone.
std::string testName(const char* what) {
  std::string name;
  bool upper = true;
  for (const char* p = what; *p != '\0'; ++p) {
    const char c = *p;
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) {
      upper = true;
      continue;
    }
    name.push_back(upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(WriterForms, PackageFormTest, testing::ValuesIn(kPackageForms),
                         [](const testing::TestParamInfo<PackageForm>& tested) {
                           return testName(tested.param.what);
                         });

// One cell written by another writer's form, against the same value in the
// plain form; "@" in the form stands for the cell's reference.
struct CellForm {
  const char* what;
  // The expected value, as a cell that the builder writes in its usual form.
  TestCell plain;
  const char* form;
};

// Errors and dates that are no ISO form stay as text, while ISO dates become serial numbers:
// 2019-03-01 is 43525, and 18:00:00 is 18 / 24 = 0.75. For 10:46:30 the fraction is 38790 / 86400.
// It is written as a sum of the day and that quotient because the comparison is exact to the last
// bit, and a rounded decimal might not match. In the escapes, _x000A_ is a line feed and _x005F_
// an underscore.
const CellForm kCellForms[] = {
    {"formula text result", inlineCell("2021-03-14 02:50:39"),
     "<c r=\"@\" t=\"str\"><f>TEXT(B1,\"yyyy-mm-dd hh:mm:ss\")</f><v>2021-03-14 02:50:39</v></c>"},
    {"formula text result with an entity", inlineCell("A & B"),
     "<c r=\"@\" t=\"str\"><f>B1</f><v>A &amp; B</v></c>"},
    {"error value", inlineCell("#VALUE!"), "<c r=\"@\" t=\"e\"><f>1+\"a\"</f><v>#VALUE!</v></c>"},
    {"error in an amount", inlineCell("#DIV/0!"), "<c r=\"@\" t=\"e\"><v>#DIV/0!</v></c>"},
    {"ISO date-time", numberCell(43525 + (10 * 3600 + 46 * 60 + 30) / 86400.0),
     "<c r=\"@\" t=\"d\"><v>2019-03-01T10:46:30</v></c>"},
    {"ISO date", numberCell("43525"), "<c r=\"@\" t=\"d\"><v>2019-03-01</v></c>"},
    {"ISO time", numberCell("0.75"), "<c r=\"@\" t=\"d\"><v>18:00:00</v></c>"},
    {"ISO date-time with fraction and zone", numberCell(45000 + 0.5 / 86400.0),
     "<c r=\"@\" t=\"d\"><v> 2023-03-15T00:00:00.5Z </v></c>"},
    {"date that is no ISO form", inlineCell("14.03.2021"), "<c r=\"@\" t=\"d\"><v>14.03.2021</v></c>"},
    {"number with blanks", numberCell("1.5"), "<c r=\"@\"><v> 1.5 </v></c>"},
    {"number with a plus", numberCell("5"), "<c r=\"@\"><v>+5</v></c>"},
    {"number on its own line", numberCell("45000.75"), "<c r=\"@\"><v>\n    45000.75\n  </v></c>"},
    {"number with tabs, CR LF and an exponent", numberCell("-2000"), "<c r=\"@\"><v>\t-2e3\r\n</v></c>"},
    {"shared string index with blanks", sharedCell("Type"), "<c r=\"@\" t=\"s\"><v> 1 </v></c>"},
    {"boolean true", boolCell(true), "<c r=\"@\" t=\"b\"><v>true</v></c>"},
    {"boolean false", boolCell(false), "<c r=\"@\" t=\"b\"><v>false</v></c>"},
    {"boolean with blanks", boolCell(true), "<c r=\"@\" t=\"b\"><v> 1 </v></c>"},
    {"rich inline string", inlineCell("abc"),
     "<c r=\"@\" t=\"inlineStr\"><is><r><t>a</t></r><r><rPr><b/></rPr><t>bc</t></r></is></c>"},
    {"inline string with phonetic runs", inlineCell("\xE8\xAA\xB2\xE3\x81\x8D\xE3\x81\x8F"),
     "<c r=\"@\" t=\"inlineStr\"><is><r><t>\xE8\xAA\xB2</t></r>"
     "<rPh sb=\"0\" eb=\"1\"><t>\xE3\x82\xAB</t></rPh><r><t>\xE3\x81\x8D\xE3\x81\x8F</t></r>"
     "<phoneticPr fontId=\"1\"/></is></c>"},
    {"inline string with CR LF and a lone CR", inlineCell("a\nb\nc"),
     "<c r=\"@\" t=\"inlineStr\"><is><t>a\r\nb\rc</t></is></c>"},
    {"inline string with escapes", inlineCell("Zysk\n_"),
     "<c r=\"@\" t=\"inlineStr\"><is><t>Zysk_x000A__x005F_</t></is></c>"},
};

void PrintTo(const CellForm& form, std::ostream* os) { *os << form.what; }

class CellFormTest : public testing::TestWithParam<CellForm> {};

// The tested cell is the second one in the second row, which is B2.
std::vector<std::uint8_t> oneCellWorkbook(const TestCell& cell) {
  // The shared strings "Symbol" and "Type" come first, so that indexes 0 and 1 name them.
  return buildWorkbook({{"S", {{sharedCell("Symbol"), sharedCell("Type")}, {numberCell("1"), cell}}}});
}

TEST_P(CellFormTest, ReadsAsThePlainForm) {
  const CellForm& form = GetParam();
  // "B2" has to match the place that oneCellWorkbook gives the cell. With another reference, the
  // cell would land in a different column than the plain one.
  const std::string xml = replaceAll(form.form, "@", "B2");
  EXPECT_EQ(figures(oneCellWorkbook(rawCell(xml))), figures(oneCellWorkbook(form.plain)))
      << form.what;
}

INSTANTIATE_TEST_SUITE_P(WriterForms, CellFormTest, testing::ValuesIn(kCellForms),
                         [](const testing::TestParamInfo<CellForm>& tested) {
                           return testName(tested.param.what);
                         });

// The shared string table in the forms of other writers.
TEST(WriterForms, SharedStringsInOtherWritersForms) {
  struct Case {
    const char* what;
    const char* item;
    std::u16string expected;
  };
  // Escapes are read from left to right and not read again. In "_x005F_x000D_" the first seven
  // characters give "_", and the remaining "x000D_" has lost its opening underscore, so the result
  // is "_x000D_". Line ends are evened out before references and escapes are decoded: a literal CR
  // LF becomes one LF, while a CR written as &#13; or _x000D_ stays. Two escapes that form a
  // surrogate pair give one character.
  const Case cases[] = {
      {"rich runs", "<si><r><t>Gross</t></r><r><rPr><i/></rPr><t xml:space=\"preserve\"> P/L</t></r></si>",
       u"Gross P/L"},
      {"phonetic runs and properties left out",
       "<si><t>\xE8\xAA\xB2\xE3\x81\x8D\xE3\x81\x8F\xE3\x80\x80\xE6\xAF\x9B\xE3\x81\x93</t>"
       "<rPh sb=\"0\" eb=\"1\"><t>\xE3\x82\xAB</t></rPh><rPh sb=\"4\" eb=\"5\"><t>\xE3\x82\xB1</t></rPh>"
       "<phoneticPr fontId=\"1\" type=\"noConversion\"/></si>",
       u"課きく　毛こ"},
      {"phonetic runs between rich runs",
       "<si><r><t>a</t></r><rPh sb=\"0\" eb=\"1\"><t>x</t></rPh><r><t>b</t></r></si>", u"ab"},
      {"CR escape", "<si><t>Zysk_x000D_\nnetto</t></si>", u"Zysk\r\nnetto"},
      {"a literal _x is escaped itself", "<si><t>_x005F_x000D_</t></si>", u"_x000D_"},
      {"lower-case hexadecimal digits", "<si><t>_x00e9_</t></si>", u"\u00e9"},
      {"not an escape: too few digits, no closing _, no x", "<si><t>_x12_ _x0041 _X0041_ x0041_</t></si>",
       u"_x12_ _x0041 _X0041_ x0041_"},
      {"a surrogate pair in two escapes", "<si><t>_xD83D__xDE00_</t></si>", u"\U0001F600"},
      {"literal CR LF and CR", "<si><t>a\r\nb\rc\n</t></si>", u"a\nb\nc\n"},
      {"a CR written as a reference stays", "<si><t>a&#13;&#xD;\nb</t></si>", u"a\r\r\nb"},
      {"CR LF in a CDATA section", "<si><t><![CDATA[a\r\nb]]></t></si>", u"a\nb"},
  };
  for (const Case& c : cases) {
    Members members = workbookMembers({{"S", {{sharedCell("x")}}}});
    // The builder's whole table is replaced by a single item, so index 0 is the item under test
    // and a size other than 1 shows that it was split or lost.
    member(members, "xl/sharedStrings.xml").data =
        std::string("<sst xmlns=\"") + kSml + "\">" + c.item + "</sst>";
    Workbook book;
    ASSERT_EQ(book.loadBytes(buildStoredZip(members)), ReadFault::None) << c.what;
    ASSERT_EQ(book.sharedStrings.size(), 1u) << c.what;
    EXPECT_EQ(book.sharedStrings[0], c.expected) << c.what;
  }
}

// Forms that are not the SpreadsheetML namespace are not read as it: an
// undeclared prefix is not guessed, another namespace is another vocabulary.
TEST(WriterForms, ElementsOutsideTheNamespaceAreNotRead) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> rewrite;
  };
  const Case cases[] = {
      {"undeclared prefix", [](std::string& sheet) {
         // The tags are renamed but no declaration is added. A reader that took any prefix, or
         // matched by the name after the colon, would find the rows here.
         sheet = replaceAll(replaceAll(sheet, "<row ", "<x:row "), "</row>", "</x:row>");
       }},
      {"a prefix bound to another namespace", [](std::string& sheet) {
         // The prefix is declared, but for another namespace, so knowing that a prefix exists
         // isn't enough; its address must be compared.
         sheet = replaceAll(sheet, "<worksheet ", "<worksheet xmlns:x=\"urn:other\" ");
         sheet = replaceAll(replaceAll(sheet, "<row ", "<x:row "), "</row>", "</x:row>");
       }},
      {"another default namespace", [](std::string& sheet) { sheet = replaceAll(sheet, kSml, "urn:other"); }},
  };
  for (const Case& c : cases) {
    Members members = workbookMembers({{"S", {{numberCell("1")}}}});
    c.rewrite(member(members, "xl/worksheets/sheet1.xml").data);
    // The sheet is listed and reads without a fault but has no rows: foreign elements are passed
    // over and not reported.
    EXPECT_EQ(figures(buildStoredZip(members)), "[S]") << c.what;
  }
  // The relationship id under an undeclared prefix or another namespace
  // names no sheet.
  for (const char* declaration : {"", " xmlns:q=\"urn:other\""}) {
    Members members = workbookMembers({{"S", {{numberCell("1")}}}});
    std::string& workbook = member(members, "xl/workbook.xml").data;
    // The ids get the prefix q, and the declaration, if there is one, goes on the sheets element
    // around them. In neither case does q stand for the relationships namespace, so no sheet has
    // an id and the workbook is refused.
    workbook = replaceAll(replaceAll(workbook, " r:id=", " q:id="), "<sheets>",
                          std::string("<sheets") + declaration + ">");
    EXPECT_EQ(figures(buildStoredZip(members)), "does not open: NotAWorkbook") << declaration;
  }
}

TEST(WriterForms, SheetNamesAreEntityDecoded) {
  Members members = workbookMembers({{"A & B", {}}, {"x", {}}});
  std::string& workbook = member(members, "xl/workbook.xml").data;
  // The name decodes to five characters: <, ł, ', " and >. The end of the attribute has to be
  // found before decoding, or the decoded quote would end the name early.
  workbook = replaceAll(workbook, "name=\"x\"", "name=\"&lt;&#322;&apos;&quot;&gt;\"");
  Workbook book;
  ASSERT_EQ(book.loadBytes(buildStoredZip(members)), ReadFault::None);
  EXPECT_EQ(book.sheetNames, (std::vector<std::u16string>{u"A & B", u"<ł'\">"}));
}

// A UTF-16 part of either byte order reads; one cut in the middle of a unit
// still reads up to there.
TEST(WriterForms, Utf16PartsRead) {
  for (const bool bigEndian : {false, true}) {
    Members members = workbookMembers({{"S", {{inlineCell("Zysk \xC5\x82\xC4\x85""cznie")}}}});
    std::string& sheet = member(members, "xl/worksheets/sheet1.xml").data;
    sheet = utf16(sheet, bigEndian);
    EXPECT_EQ(figures(buildStoredZip(members)), "[S]T:Zysk \xC5\x82\xC4\x85""cznie,|") << bigEndian;
    // `sheet` still refers to the member in the list, so the next archive is built with this extra
    // byte. It is half a unit, and the reader must drop it and not refuse the part.
    sheet.push_back('\0');
    EXPECT_EQ(figures(buildStoredZip(members)), "[S]T:Zysk \xC5\x82\xC4\x85""cznie,|") << bigEndian;
  }
}

}  // namespace
