// Opening a workbook: its sheet list through the relationships, the shared strings and the budgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/read_faults.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "xlsx/workbook.h"

namespace {

// A smallest sheet, one number cell A1 holding 1, for tests that need a sheet part in the archive
// but never look at its cells.
const char* const kSheetXml = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>";

// Wraps the given sheet elements as they are, so a caller must escape names itself. Only the
// prefix "r" is declared here, which makes an attribute such as x:id one of an unknown prefix.
std::string workbookPart(const std::string& sheets) {
  return "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
         sheets + "</sheets></workbook>";
}

// The text goes in unescaped and unchecked, which lets the cases pass comments or incomplete
// Relationship elements as well as whole ones.
std::string relationshipsPart(const std::string& relationships) {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + relationships +
         "</Relationships>";
}

// Targets are read from the workbook's own folder: "worksheets/a.xml" comes out as
// "xl/worksheets/a.xml" in sheetPaths. An Id joins this element to the r:id of a sheet element.
std::string relationship(const std::string& id, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"worksheet\" Target=\"" + target + "\"/>";
}

// Taken by value so that tests can pass a braced list of names and contents directly. The members
// are stored without compression, so what the workbook reads is the text given here.
std::vector<std::uint8_t> archiveOf(std::vector<ZipMember> members) { return buildStoredZip(members); }

// sheetNames and sheetPaths run in parallel: the path at an index belongs to the name at the same
// index. The sheets have no rows, as only the list is looked at.
TEST(WorkbookOpen, ListsSheetsInWorkbookOrderWithTheirParts) {
  Workbook book;
  ASSERT_EQ(
      book.loadBytes(buildWorkbook(
          {{"Podsumowanie", {}}, {"CLOSED POSITION HISTORY", {}}, {"CASH OPERATION HISTORY", {}}})),
      ReadFault::None);
  EXPECT_EQ(book.sheetNames, (std::vector<std::u16string>{u"Podsumowanie", u"CLOSED POSITION HISTORY",
                                                          u"CASH OPERATION HISTORY"}));
  EXPECT_EQ(book.sheetPaths, (std::vector<std::string>{"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                                       "xl/worksheets/sheet3.xml"}));
}

// Some writers store the entries' names with "\" between the folders
// ("xl\workbook.xml"): every part is found by them as by "/", and the sheets
// and shared strings read as in the same workbook written with "/".
TEST(WorkbookOpen, ReadsAWorkbookWhoseEntryNamesUseBackslashes) {
  // One shared text and one number: the text reads correctly only if both the sheet and the shared
  // strings part are found under their changed names.
  std::vector<ZipMember> members = workbookMembers({{"Pierwszy", {{sharedCell("Symbol"), numberCell(2.5)}}}});
  // Built before the loop below renames the members, since both archives come from the same
  // vector.
  const std::vector<std::uint8_t> forward = buildStoredZip(members);
  for (ZipMember& member : members) {
    for (char& c : member.name) {
      // Only the entry names change. The relationship targets inside the parts keep their "/", so
      // the lookup has to match "xl/worksheets/..." with a name spelled with "\".
      if (c == '/') c = '\\';
    }
  }
  Workbook plain;
  ASSERT_EQ(plain.loadBytes(forward), ReadFault::None);
  Workbook book;
  ASSERT_EQ(book.loadBytes(buildStoredZip(members)), ReadFault::None);
  // The names come from the workbook part alone, so this shows that the part itself was found. The
  // cells read below show the same for the sheet and its strings.
  EXPECT_EQ(book.sheetNames, plain.sheetNames);
  SheetTable table;
  SheetTable plainTable;
  ASSERT_EQ(book.readSheet(0, table), ReadFault::None);
  ASSERT_EQ(plain.readSheet(0, plainTable), ReadFault::None);
  ASSERT_EQ(table.size(), 1u);
  ASSERT_EQ(table[0].size(), 2u);
  EXPECT_EQ(table[0][0].text, u"Symbol");
  EXPECT_EQ(table[0][1].number, 2.5);
  EXPECT_EQ(plainTable[0][0].text, table[0][0].text);
}

// The archives hold just the workbook part and its relationships. Opening still succeeds, because
// it lists the paths without needing the sheet parts to exist.
TEST(WorkbookOpen, ResolvesSheetsThroughTheRelationships) {
  struct Case {
    const char* what;
    std::string sheets;
    std::string relationships;
    std::vector<std::u16string> names;
    std::vector<std::string> paths;
  };
  // In the first case rId9 has no target, so C takes index 1 and not 2. For
  // "../xl/./worksheets/s.xml" the walk starts in "xl", leaves it by "..", enters "xl" again and
  // drops ".", giving "xl/worksheets/s.xml". In the references, 322 is decimal and x105
  // hexadecimal, for the letters ł and ą. Two sheets may name one part: both are listed, each with
  // that path.
  const Case cases[] = {
      {"sheet without relationship is left out and later ones move up",
       "<sheet name=\"A\" r:id=\"rId1\"/><sheet name=\"B\" r:id=\"rId9\"/><sheet name=\"C\" "
       "r:id=\"rId3\"/>",
       relationship("rId1", "worksheets/a.xml") + relationship("rId3", "worksheets/c.xml"),
       {u"A", u"C"},
       {"xl/worksheets/a.xml", "xl/worksheets/c.xml"}},
      {"leading slash and relative target give the same path",
       "<sheet name=\"A\" r:id=\"rId1\"/><sheet name=\"B\" r:id=\"rId2\"/>",
       relationship("rId1", "/xl/worksheets/s.xml") + relationship("rId2", "worksheets/s.xml"),
       {u"A", u"B"},
       {"xl/worksheets/s.xml", "xl/worksheets/s.xml"}},
      {"dot segments are resolved",
       "<sheet name=\"A\" r:id=\"rId1\"/>",
       relationship("rId1", "../xl/./worksheets/s.xml"),
       {u"A"},
       {"xl/worksheets/s.xml"}},
      {"a later duplicate Id replaces the earlier target",
       "<sheet name=\"A\" r:id=\"rId1\"/>",
       relationship("rId1", "worksheets/old.xml") + relationship("rId1", "worksheets/new.xml"),
       {u"A"},
       {"xl/worksheets/new.xml"}},
      {"sheet without a name is ignored",
       "<sheet r:id=\"rId1\"/><sheet name=\"\" r:id=\"rId1\"/><sheet name=\"B\" r:id=\"rId1\"/>",
       relationship("rId1", "worksheets/s.xml"),
       {u"B"},
       {"xl/worksheets/s.xml"}},
      {"relationship without Target is not recorded",
       "<sheet name=\"A\" r:id=\"rId1\"/><sheet name=\"B\" r:id=\"rId2\"/>",
       "<Relationship Id=\"rId1\"/>" + relationship("rId2", "worksheets/b.xml"),
       {u"B"},
       {"xl/worksheets/b.xml"}},
      {"Polish letters in a name, escaped ampersand and references decoded",
       "<sheet name=\"Zyski i straty &amp; &#322;&#x105;czna kwota\" r:id=\"rId1\"/>",
       relationship("rId1", "worksheets/s.xml"),
       {u"Zyski i straty & łączna kwota"},
       {"xl/worksheets/s.xml"}},
      {"white space after the element name and around =, single quotes",
       "<sheet\tname='A' r:id = \"rId1\"/><sheet\r\nname=\"B\"\nr:id='rId2'/>",
       "<Relationship\nId = 'rId1' Target='worksheets/a.xml'/>" +
           relationship("rId2", "worksheets/b.xml"),
       {u"A", u"B"},
       {"xl/worksheets/a.xml", "xl/worksheets/b.xml"}},
      {"attributes whose names end in a wanted name are not it",
       "<sheet xname=\"X\" name=\"A\" xr:id=\"rId9\" r:id=\"rId1\"/>",
       "<Relationship xId=\"rId1\" Id=\"rId2\" Target=\"worksheets/b.xml\"/>" +
           relationship("rId1", "worksheets/a.xml"),
       {u"A"},
       {"xl/worksheets/a.xml"}},
      {"sheets and relationships inside comments are not read",
       "<!-- <sheet name=\"X\" r:id=\"rId1\"/> --><sheet name=\"A\" r:id=\"rId1\"/>",
       "<!-- " + relationship("rId1", "worksheets/x.xml") + " -->" +
           relationship("rId1", "worksheets/a.xml"),
       {u"A"},
       {"xl/worksheets/a.xml"}},
  };
  // Each case opens in a Workbook of its own and is checked without stopping the loop, so one
  // failing case is reported by its description and the others still run.
  for (const Case& c : cases) {
    Workbook book;
    EXPECT_EQ(book.loadBytes(
                  archiveOf({{"xl/workbook.xml", workbookPart(c.sheets)},
                             {"xl/_rels/workbook.xml.rels", relationshipsPart(c.relationships)}})),
              ReadFault::None)
        << c.what;
    EXPECT_EQ(book.sheetNames, c.names) << c.what;
    EXPECT_EQ(book.sheetPaths, c.paths) << c.what;
  }
}

// Two faults are told apart: NotAWorkbook for an archive that opens but leads to no sheet, and
// NotAnArchive for bytes that are no ZIP at all.
TEST(WorkbookOpen, FailsWithoutAResolvableSheet) {
  // A relationship that would resolve rId1. Where a case includes it, the failure has to come from
  // the workbook side.
  const std::string rels = relationshipsPart(relationship("rId1", "worksheets/s.xml"));
  struct Case {
    const char* what;
    std::vector<ZipMember> members;
  };
  // The prefix counts: x:id with the right value is not r:id. Inside CDATA the sheet element is
  // plain character data and makes no sheet. The last two cases each leave out one of the two
  // parts that the list is joined from.
  const Case cases[] = {
      {"relationship attribute with another prefix",
       {{"xl/workbook.xml", workbookPart("<sheet name=\"A\" x:id=\"rId1\"/>")},
        {"xl/_rels/workbook.xml.rels", rels}}},
      {"sheet element only inside a CDATA section",
       {{"xl/workbook.xml", workbookPart("<![CDATA[<sheet name=\"A\" r:id=\"rId1\"/>]]>")},
        {"xl/_rels/workbook.xml.rels", rels}}},
      {"no relationships part",
       {{"xl/workbook.xml", workbookPart("<sheet name=\"A\" r:id=\"rId1\"/>")}}},
      {"no workbook part", {{"xl/_rels/workbook.xml.rels", rels}}},
  };
  for (const Case& c : cases) {
    Workbook book;
    EXPECT_EQ(book.loadBytes(archiveOf(c.members)), ReadFault::NotAWorkbook) << c.what;
    EXPECT_TRUE(book.sheetNames.empty()) << c.what;
  }
  // Nine bytes of plain text, with no ZIP record in them.
  Workbook book;
  EXPECT_EQ(book.loadBytes({'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}), ReadFault::NotAnArchive);
}

// The first workbook has more of everything than the second: two sheets against one, and a shared
// string against none. Anything kept from it would show as an extra entry.
TEST(WorkbookOpen, ReopeningForgetsThePreviousWorkbook) {
  Workbook book;
  ASSERT_EQ(book.loadBytes(buildWorkbook({{"A", {{sharedCell("x")}}}, {"B", {}}})),
            ReadFault::None);
  ASSERT_EQ(book.loadBytes(buildWorkbook({{"C", {}}})), ReadFault::None);
  EXPECT_EQ(book.sheetNames, std::vector<std::u16string>{u"C"});
  EXPECT_EQ(book.sheetPaths.size(), 1u);
  EXPECT_TRUE(book.sharedStrings.empty());
  // A failed load clears the lists as well, so the sheet "C" must not stay behind an error.
  EXPECT_EQ(book.loadBytes({}), ReadFault::NotAnArchive);
  EXPECT_TRUE(book.sheetNames.empty());
}

// Opens a workbook around the given string items and returns copies of their texts, because the
// Workbook ends with this function. The count attribute says 9 though no case has nine items, so a
// correct result shows that the number of strings follows from the items themselves.
std::vector<std::u16string> sharedStringsOf(const std::string& items) {
  Workbook book;
  const ReadFault fault = book.loadBytes(archiveOf(
      {{"xl/workbook.xml", workbookPart("<sheet name=\"A\" r:id=\"rId1\"/>")},
       {"xl/_rels/workbook.xml.rels", relationshipsPart(relationship("rId1", "worksheets/s.xml"))},
       {"xl/sharedStrings.xml", "<sst count=\"9\">" + items + "</sst>"},
       {"xl/worksheets/s.xml", kSheetXml}}));
  // A fatal ASSERT would not compile in a function that returns a value, so a fault is noted here
  // and the texts read so far are still returned.
  EXPECT_EQ(fault, ReadFault::None) << items;
  std::vector<std::u16string> texts;
  for (std::size_t i = 0; i < book.sharedStrings.size(); ++i) texts.emplace_back(book.sharedStrings[i]);
  return texts;
}

// Cells name a shared string by its position, so an item lost or added would shift the text of the
// cells that point behind it. Many of the cases therefore check the number of items as much as
// their text.
TEST(SharedStrings, ReadsItemsInDocumentOrder) {
  struct Case {
    const char* what;
    std::string items;
    std::vector<std::u16string> expected;
  };
  // With "<si/>", "<si><t/></si>" and "x" the last text must stay at index 2. In the case without
  // a close, the second <si> starts no new item: "a" and "b" gather until the first </si> and give
  // "ab", then "c" follows. An entity inside CDATA stays as the five characters of "&amp;", while
  // outside it becomes "&".
  const Case cases[] = {
      {"plain items, Polish letters, line break, entities",
       "<si><t>Wpłata</t></si><si><t>A &amp; B</t></si><si><t>wiersz\ndrugi</t></si>",
       {u"Wpłata", u"A & B", u"wiersz\ndrugi"}},
      {"runs joined without separator, blanks kept",
       "<si><r><rPr><b/></rPr><t xml:space=\"preserve\"> Zysk </t></r><r><t>netto</t></r></si>",
       {u" Zysk netto"}},
      {"phonetic runs are left out",
       "<si><t>a</t><rPh sb=\"0\" eb=\"1\"><t>b</t></rPh></si>",
       {u"a"}},
      {"empty items keep the numbering", "<si/><si><t/></si><si><t>x</t></si>", {u"", u"", u"x"}},
      {"numeric references decode", "<si><t>&#322;&#x105;</t></si>", {u"łą"}},
      {"item without close merges with the next",
       "<si><t>a</t><si><t>b</t></si><si><t>c</t></si>",
       {u"ab", u"c"}},
      {"last item without close is dropped", "<si><t>a</t></si><si><t>b</t>", {u"a"}},
      {"CDATA text is taken as written",
       "<si><t><![CDATA[a &amp; <b>]]></t></si>",
       {u"a &amp; <b>"}},
      {"items and runs inside comments are not read",
       "<!-- <si><t>x</t></si> --><si><t>a</t><!-- <t>b</t> --></si>",
       {u"a"}},
      {"white space in the tags", "<si\n><t\txml:space=\"preserve\">a</t\n></si >", {u"a"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sharedStringsOf(c.items), c.expected) << c.what;
  }
}

// The cell asks for shared string 0 where there is no table. It reads as a text cell with empty
// text, not as a number and not as a fault. The sheet is a bare row without worksheet or sheetData
// around it, and that is read too.
TEST(SharedStrings, MissingPartIsNotAnError) {
  Workbook book;
  ASSERT_EQ(book.loadBytes(archiveOf(
                {{"xl/workbook.xml", workbookPart("<sheet name=\"A\" r:id=\"rId1\"/>")},
                 {"xl/_rels/workbook.xml.rels",
                  relationshipsPart(relationship("rId1", "worksheets/s.xml"))},
                 {"xl/worksheets/s.xml", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"}})),
            ReadFault::None);
  EXPECT_TRUE(book.sharedStrings.empty());
  SheetTable table;
  ASSERT_EQ(book.readSheet(0, table), ReadFault::None);
  // The sizes are asserted before indexing, since a missing row or cell would otherwise be read
  // out of range.
  ASSERT_EQ(table.size(), 1u);
  ASSERT_EQ(table[0].size(), 1u);
  EXPECT_EQ(table[0][0].kind, CellKind::Text);
  EXPECT_EQ(table[0][0].text, u"");
}

// Reserving the full length first matters at the counts used below: half a million pieces are
// appended without the string growing step by step.
std::string repeated(const std::string& piece, std::size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// Empty items cost a string each in the table but a few bytes each in the
// part: beyond the part's budget the workbook is refused, below it opens.
TEST(SharedStrings, CountlessEmptyItemsAreRefused) {
  // Each item is 5 bytes, so 500000 of them make 2.5 million bytes of part. Where a u16string
  // object takes 32 bytes, the table would need 16 million bytes for the objects alone.
  const auto itemsFor = [](std::size_t count) { return repeated("<si/>", count); };
  const std::size_t tooMany = 500000;
  // Checks the premise of the test: the budget for this part size has to lie below the cost of the
  // string objects. If the budget rule changes, this fails first and tells that the counts need
  // choosing again.
  ASSERT_LT(sharedStringsBudget(itemsFor(tooMany).size()), tooMany * sizeof(std::u16string));
  const std::size_t fewer = 250000;
  // The opposite premise for the smaller count: its string objects fit the budget, so that load is
  // expected to succeed.
  ASSERT_GT(sharedStringsBudget(itemsFor(fewer).size()), fewer * sizeof(std::u16string));

  // Takes the Workbook by reference so that the refused and the accepted part go through the same
  // object, one after the other.
  const auto load = [](Workbook& book, const std::string& items) {
    return book.loadBytes(
        archiveOf({{"xl/workbook.xml", workbookPart("<sheet name=\"A\" r:id=\"rId1\"/>")},
                   {"xl/_rels/workbook.xml.rels",
                    relationshipsPart(relationship("rId1", "worksheets/s.xml"))},
                   {"xl/sharedStrings.xml", "<sst>" + items + "</sst>"},
                   {"xl/worksheets/s.xml", kSheetXml}}));
  };
  Workbook book;
  // The refusal must leave neither sheets nor a partly filled string table, and the next load into
  // the same object must work as on a new one.
  EXPECT_EQ(load(book, itemsFor(tooMany)), ReadFault::OverBudget);
  EXPECT_TRUE(book.sheetNames.empty());
  EXPECT_TRUE(book.sharedStrings.empty());
  ASSERT_EQ(load(book, itemsFor(fewer)), ReadFault::None);
  EXPECT_EQ(book.sharedStrings.size(), fewer);
}

// Each listed sheet takes at least its name and its path, a string object
// each (64 bytes or more), plus their texts, so countless short sheet elements,
// or many sheets naming one long target, outgrow the workbook part's budget.
TEST(WorkbookOpen, ASheetListBeyondThePartsBudgetIsRefused) {
  // One element is 29 bytes. 100000 of them are about 2.9 million bytes of part, against at least
  // 6.4 million bytes for two string objects of 32 bytes per sheet.
  const std::string sheet = "<sheet name=\"S\" r:id=\"rId1\"/>";
  const std::size_t tooMany = 100000;
  const std::string manySheets = workbookPart(repeated(sheet, tooMany));
  // Holds the premise that the string objects alone, without their texts, already exceed the
  // budget of this part.
  ASSERT_LT(sheetListBudget(manySheets.size()), tooMany * 2 * sizeof(std::string));
  const std::string shortTarget = relationshipsPart(relationship("rId1", "worksheets/s.xml"));

  // The second way to outgrow the budget: the relationship spells its 2000 letters once, but each
  // of 5000 sheets gets its own path, 10 million bytes of text from a workbook part of about
  // 145000 bytes.
  const std::size_t someSheets = 5000;
  const std::string longTarget =
      relationshipsPart(relationship("rId1", "worksheets/" + std::string(2000, 'x')));
  const std::string someSheetsPart = workbookPart(repeated(sheet, someSheets));
  ASSERT_LT(sheetListBudget(someSheetsPart.size()), someSheets * 2000);
  const std::size_t fewer = 20000;
  const std::string fewerSheets = workbookPart(repeated(sheet, fewer));
  // Allows four string objects per sheet where two are needed, which leaves room for the short
  // names and paths.
  ASSERT_GT(sheetListBudget(fewerSheets.size()), fewer * 4 * sizeof(std::string));

  const auto load = [](Workbook& book, const std::string& part, const std::string& relationships) {
    return book.loadBytes(
        archiveOf({{"xl/workbook.xml", part}, {"xl/_rels/workbook.xml.rels", relationships}}));
  };
  Workbook book;
  // Many cheap entries are refused first, then few costly ones, then a list within the budget
  // opens in the same Workbook.
  EXPECT_EQ(load(book, manySheets, shortTarget), ReadFault::OverBudget);
  EXPECT_TRUE(book.sheetNames.empty());
  EXPECT_EQ(load(book, someSheetsPart, longTarget), ReadFault::OverBudget);
  EXPECT_TRUE(book.sheetPaths.empty());
  ASSERT_EQ(load(book, fewerSheets, shortTarget), ReadFault::None);
  EXPECT_EQ(book.sheetNames.size(), fewer);
  // The last path is checked, so the list is known to be resolved to its end and not only counted.
  EXPECT_EQ(book.sheetPaths.back(), "xl/worksheets/s.xml");
}

// A shared string part that the archive lists but that cannot be read would
// make every shared string read as empty: the workbook does not open.
TEST(SharedStrings, AnUnreadablePartFailsTheWorkbook) {
  std::vector<std::uint8_t> zip = buildWorkbook({{"A", {{sharedCell("x")}}}});
  Workbook book;
  // The untouched archive opens first, which pins the later failure on the changed method and on
  // nothing else.
  ASSERT_EQ(book.loadBytes(zip), ReadFault::None);
  // Changes the compression method recorded for that one member. The archive still lists the part,
  // which sets this apart from a missing part, where opening succeeds.
  setZipMemberMethod(zip, "xl/sharedStrings.xml", 12);
  EXPECT_EQ(book.loadBytes(zip), ReadFault::UnsupportedMethod);
  EXPECT_TRUE(book.sheetNames.empty());
}

TEST(WorkbookOpen, OpensAFileByItsPath) {
  // The literal is split before "cznie" because a hex escape takes in every hex digit that
  // follows: "\x85c" would be read as one escape. The four bytes are the UTF-8 form of the letters
  // ł and ą.
  const std::string path = testTempPath("zeszyt \xC5\x82\xC4\x85" "cznie.xlsx");
  ASSERT_TRUE(writeBytesToFile(path, buildWorkbook({{"Arkusz", {{numberCell("7")}}}})));
  Workbook book;
  ASSERT_EQ(loadWorkbookFile(book, utf8ToWide(path)), ReadFault::None);
  EXPECT_EQ(book.sheetNames, std::vector<std::u16string>{u"Arkusz"});
  SheetTable table;
  ASSERT_EQ(book.readSheet(0, table), ReadFault::None);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0][0].number, 7);
  // The path of a file that is not there gives a fault of its own, not NotAnArchive, although the
  // same Workbook was open on another file before.
  EXPECT_EQ(loadWorkbookFile(book, utf8ToWide(testTempPath("brak.xlsx"))), ReadFault::UnreadableFile);
}

}  // namespace

namespace {

// Puts the properties before the sheets element and binds both the default namespace and "x" to
// the spreadsheet namespace, so workbookPr and x:workbookPr are the same element. The sheet part
// can be replaced by a caller that reads cells.
Workbook workbookWithProperties(const std::string& properties, const std::string& sheetXml = kSheetXml) {
  Workbook book;
  const std::string part =
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
      properties + "<sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>";
  // A non-fatal check, as the function returns a value. The properties are printed to tell the
  // cases apart.
  EXPECT_EQ(book.loadBytes(archiveOf({{"xl/workbook.xml", part},
                                      {"xl/_rels/workbook.xml.rels",
                                       relationshipsPart(relationship("rId1", "worksheets/s.xml"))},
                                      {"xl/worksheets/s.xml", sheetXml}})),
            ReadFault::None)
      << properties;
  return book;
}

TEST(WorkbookOpen, ReadsTheDateSystemOfTheWorkbookProperties) {
  // "1" and "true" switch the 1904 system on, also with blanks around the value, and other values
  // such as "yes" leave it off. workbookProtection begins with the letters of workbookPr, so
  // comparing only the start of the element name would wrongly take its attribute.
  const struct {
    std::string properties;
    bool date1904;
  } cases[] = {
      {"<workbookPr date1904=\"1\"/>", true},
      {"<workbookPr date1904=\"true\" defaultThemeVersion=\"124226\"/>", true},
      {"<workbookPr codeName=\"Book\" date1904=' 1 '></workbookPr>", true},
      {"<x:workbookPr date1904=\"1\"/>", true},
      {"<workbookPr date1904=\"0\"/>", false},
      {"<workbookPr date1904=\"false\"/>", false},
      {"<workbookPr date1904=\"yes\"/>", false},
      {"<workbookPr defaultThemeVersion=\"124226\"/>", false},
      {"<workbookProtection date1904=\"1\"/>", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(workbookWithProperties(c.properties).date1904, c.date1904) << c.properties;
  }
  // Opening another workbook forgets it.
  Workbook book = workbookWithProperties("<workbookPr date1904=\"1\"/>");
  // The second workbook must start from the default again: a flag left at true would move its date
  // cells by 1462 days.
  ASSERT_EQ(book.loadBytes(buildWorkbook({{"B", {}}})), ReadFault::None);
  EXPECT_FALSE(book.date1904);
}

// A cell of date type names an instant, which in a 1904 workbook is the
// serial of that system, as its number cells hold.
TEST(WorkbookOpen, DateCellsGiveSerialsOfTheWorkbooksDateSystem) {
  // The cell gives its date as ISO text (t="d"), so the reader has to turn it into a serial itself
  // and cannot pass on a stored number.
  const std::string sheet =
      "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"d\"><v>2019-03-01</v></c></row></sheetData></worksheet>";
  for (const bool date1904 : {false, true}) {
    // The Workbook is const here: the date system is settled when it loads, and readSheet only
    // uses it.
    const Workbook book =
        workbookWithProperties(date1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>", sheet);
    SheetTable table;
    ASSERT_EQ(book.readSheet(0, table), ReadFault::None);
    ASSERT_EQ(table.size(), 1u);
    ASSERT_EQ(table[0].size(), 1u);
    EXPECT_EQ(table[0][0].kind, CellKind::Number);
    // 1 March 2019 is serial 43525 counted from 1900. The 1904 system starts 1462 days later, so
    // the same day is 43525 - 1462 = 42063.
    EXPECT_EQ(table[0][0].number, date1904 ? 43525 - 1462 : 43525) << date1904;
  }
}

}  // namespace
