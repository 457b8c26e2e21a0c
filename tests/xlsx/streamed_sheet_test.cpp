// The streamed reading of sheets against the whole-part reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/read_faults.h"
#include "support/xlsx_builder.h"
#include "xlsx/element_window.h"
#include "xlsx/workbook.h"
#include "xlsx/xml_namespaces.h"

// The same elements at every split of the text, the same rows for every sheet of the fixtures, and
// nothing that counts from a part whose CRC-32 is wrong.

namespace {

using Elements = std::vector<std::string>;

// This is the reference reading: one call sees the whole text, with the prefixes of both
// SpreadsheetML namespaces looked up beforehand. Tag and content are joined with "|", so a
// comparison also notices a byte that moved from one to the other.
Elements wholeElements(const std::string& text) {
  Elements found;
  const NamespacePrefixes namespaces =
      findNamespacePrefixes(text, {kSpreadsheetNamespace, kStrictSpreadsheetNamespace});
  forEachElement(text, "row", namespaces, ElementMode::Both, [&](std::string_view tag, std::string_view content) {
    found.push_back(std::string(tag) + "|" + std::string(content));
  });
  return found;
}

// The elements the window delivers from the pieces; empty with `unsupported`
// set when the window gives up (then the whole part is read instead).
Elements windowElements(const std::vector<std::string_view>& pieces, bool& unsupported) {
  ElementWindow window;
  // The name and the two namespaces must be the ones wholeElements uses. Otherwise the two
  // readings would look for different elements and their lists would differ for that reason alone.
  window.name = "row";
  window.namespaceUris[0] = kSpreadsheetNamespace;
  window.namespaceUris[1] = kStrictSpreadsheetNamespace;
  Elements found;
  unsupported = false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The third argument is true for the last piece alone, which tells the window that no more
    // text follows. With no pieces at all nothing is fed, and the result is empty with
    // `unsupported` false.
    if (!feedElementWindow(window, pieces[i], i + 1 == pieces.size(),
                           [&](std::string_view tag, std::string_view content) {
                             found.push_back(std::string(tag) + "|" + std::string(content));
                           })) {
      unsupported = true;
      // Elements found before the window gave up are dropped, so a caller can't mistake the first
      // part of the list for the result.
      return {};
    }
  }
  return found;
}

// Each entry is one complete text to be cut up. The first has plain rows, among them an empty one.
// The second has prefixed rows with an unprefixed one between them and white space before ">". The
// last ends inside an open row and holds an entity and an escape, which both readings must pass on
// undecoded.
const char* const kSheets[] = {
    "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"/>"
    "<row r=\"3\" spans=\"1:2\"><c r=\"B3\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>",
    "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<x:sheetData><x:row r=\"1\"><x:c><x:v>2</x:v></x:c></x:row><row><c/></row>"
    "<x:row r=\"2\" >a</x:row ></x:sheetData></x:worksheet>",
    // A quoted ">" and close tag in a start tag, a start tag that holds a
    // close tag, rows that never close, and a row inside a row.
    "<sheetData><row a=\"></row>\">q</row><row </row>z</row><row><row/>w</row>"
    "<rows>no</rows><row>open",
    "<row r=\"1\"><c><is><t>a&amp;b</t></is></c></row><row r=\"2\"><c t=\"str\"><v>_x0041_</v></c>",
};

TEST(ElementWindow, EverySplitPointGivesTheElementsOfTheWholeText) {
  for (const char* sheet : kSheets) {
    const std::string text = sheet;
    const Elements expected = wholeElements(text);
    // The split runs from 0 to text.size() inclusive, so at the two ends one of the pieces is
    // empty. At the upper end the window gets the whole text first and learns that it is finished
    // from an empty last piece.
    for (std::size_t split = 0; split <= text.size(); ++split) {
      bool unsupported = false;
      const std::string_view all(text);
      const Elements got = windowElements({all.substr(0, split), all.substr(split)}, unsupported);
      // This must come before the comparison: a window that gave up returns an empty list, and the
      // message should name that cause and the split.
      ASSERT_FALSE(unsupported) << text << " at " << split;
      EXPECT_EQ(got, expected) << text << " at " << split;
    }
    // Pieces of one byte cut each tag, attribute and quoted value at all their inner positions at
    // once, where the loop above makes a single cut. The views point into `text`, which outlives
    // them here.
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < text.size(); ++i) bytes.push_back(std::string_view(text).substr(i, 1));
    bool unsupported = false;
    EXPECT_EQ(windowElements(bytes, unsupported), expected) << text;
  }
}

// Comments, CDATA sections, processing instructions and namespace declarations after the first row
// must make the window give up. A comment may hold a "</row>" that closes nothing, as in the first
// case. The fourth and sixth cases cut the telltale text itself, between "<" and "?" and inside
// "xmlns", so the window has to recognise it across two pieces.
TEST(ElementWindow, MarkupAndLateDeclarationsAreLeftToTheWholeReading) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"<row><!-- </row> --></row>"},
      {"<row><c><v><![CDATA[1]]></v></c></row>"},
      {"<row/><?pi x?>"},
      {"<row/><", "?pi x?>"},
      {"<row/>", "<row xmlns:y=\"u\"/>"},
      {"<row/><row xml", "ns:y=\"u\"/>"},
  };
  for (const auto& pieces : cases) {
    bool unsupported = false;
    // The returned list is of no interest here, as it is empty once the window has given up; the
    // flag carries the answer.
    windowElements(pieces, unsupported);
    EXPECT_TRUE(unsupported) << pieces[0];
  }
}

// The table that the rows of the stream give, with the empty rows between;
// the stream's fault when it fails.
ReadFault streamedTable(const Workbook& book, std::size_t index, SheetTable& table,
                        bool& restarted) {
  // Rows gather in a local table, and `table` is assigned after the stream has succeeded. On a
  // fault the caller's table therefore stays as it was.
  SheetTable rows;
  restarted = false;
  SheetRowHandler handler;
  // After a restart the rows come again from the beginning. Without the clear, the first of them
  // would fail the order check below and old rows could stay in the table.
  handler.restart = [&] {
    rows.clear();
    restarted = true;
  };
  handler.row = [&](std::size_t at, const SheetRow& row) {
    // After row `at` the table has at + 1 rows, so the next index must be at least that: indexes
    // rise strictly between restarts. Index 0 followed by 3 gives a table of 4 rows, with rows 1
    // and 2 left empty by the resize.
    EXPECT_GE(at, rows.size());
    rows.resize(at + 1);
    rows[at] = row;
  };
  std::size_t tableRows = 0;
  if (const ReadFault fault = book.streamSheet(index, handler, tableRows);
      fault != ReadFault::None) {
    return fault;
  }
  // The stream may count more rows than it handed out, since trailing empty rows needn't be
  // delivered. The check comes first because the resize below may add rows but must not cut off
  // delivered ones.
  EXPECT_GE(tableRows, rows.size());
  rows.resize(tableRows);
  table = std::move(rows);
  return ReadFault::None;
}

// Comparing bytes is stricter than ==: it tells 0.0 from -0.0, and it lets a NaN match a NaN of
// the same bits.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The sizes are asserted before the loops index both tables. A failed ASSERT leaves this helper
// but not the test that called it, so the caller goes on to its next statement.
void expectSameTables(const SheetTable& streamed, const SheetTable& whole, const std::string& what) {
  ASSERT_EQ(streamed.size(), whole.size()) << what;
  for (std::size_t r = 0; r < whole.size(); ++r) {
    ASSERT_EQ(streamed[r].size(), whole[r].size()) << what << " row " << r;
    for (std::size_t c = 0; c < whole[r].size(); ++c) {
      const Cell& a = streamed[r][c];
      const Cell& b = whole[r][c];
      EXPECT_TRUE(a.kind == b.kind && a.text == b.text && sameBits(a.number, b.number))
          << what << " row " << r << " column " << c;
    }
  }
}

std::vector<std::string> workbookPaths() {
#ifdef TAVREN_FIXTURE_DIR
  return comparisonWorkbookPaths(TAVREN_SOURCE_DIR, TAVREN_FIXTURE_DIR);
#else
  return comparisonWorkbookPaths(TAVREN_SOURCE_DIR, "");
#endif
}

TEST(StreamedSheet, EverySheetOfEveryWorkbookGivesTheRowsOfTheTable) {
  std::size_t sheets = 0;
  for (const std::string& path : workbookPaths()) {
    Workbook book;
    if (loadWorkbookFile(book, std::u16string(path.begin(), path.end())) != ReadFault::None) continue;
    for (std::size_t i = 0; i < book.sheetPaths.size(); ++i) {
      SheetTable whole;
      SheetTable streamed;
      bool restarted = false;
      const ReadFault wholeFault = book.readSheet(i, whole);
      ASSERT_EQ(streamedTable(book, i, streamed, restarted), wholeFault) << path << " sheet " << i;
      if (wholeFault == ReadFault::None)
        expectSameTables(streamed, whole, path + " sheet " + std::to_string(i));
      ++sheets;
    }
  }
  EXPECT_GT(sheets, 0u);
}

// Row r holds r * 7 in column A, so row 3 reads 21. No two rows share a value, which lets the
// damage test find one row by its text.
std::string rowsOf(int count) {
  std::string rows;
  for (int r = 1; r <= count; ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
            std::to_string(r * 7) + "</v></c></row>";
  }
  return rows;
}

// Builds an ordinary workbook of one sheet, then replaces the text of its sheet part. The archive
// stores its members uncompressed, so the row text stands in the bytes as written and a test can
// search for it there.
std::vector<std::uint8_t> bookOf(const std::string& rows) {
  std::vector<ZipMember> members = workbookMembers({TestSheet{"S", {}}});
  for (ZipMember& member : members) {
    if (member.name == "xl/worksheets/sheet1.xml") member.data = "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
  }
  return buildStoredZip(members);
}

// A row number that is not one of the format's, or one that comes twice, and
// a shared-string index that is no index damage the sheet in both readings:
// no copy of a row, and no text of such a cell, can be told right.
TEST(StreamedSheet, ARowNumberOrStringIndexThatIsNotOneDamagesTheSheet) {
  const std::string row1 = "<row r=\"1\"><c><v>1</v></c></row>";
  const char* const rows[] = {
      "<row r=\"0\"><c><v>1</v></c></row>",
      "<row r=\"0\"/>",
      "<row r=\"1048577\"><c><v>1</v></c></row>",
      "<row r=\"2147483648\"><c><v>1</v></c></row>",
      "<row r=\"x\"><c><v>1</v></c></row>",
      "<row r=\"2x\"><c><v>1</v></c></row>",
      "<row r=\"-3\"><c><v>1</v></c></row>",
      "<row r=\"+2\"><c><v>1</v></c></row>",
      "<row r=\"1\"/>",
      "<row r=\"2\"/><row r=\"1\"/>",
      "<row r=\"3\"><c><v>3</v></c></row><row r=\"2\"/><row r=\"3\"><c><v>4</v></c></row>",
      // A shared-string index that is no index names no text that could be known.
      "<row r=\"2\"><c t=\"s\"><v>-1</v></c></row>",
      "<row r=\"2\"><c t=\"s\"><v>x</v></c></row>",
      "<row r=\"2\"><c t=\"s\"><v>2.0</v></c></row>",
      "<row r=\"2\"><c t=\"s\"><v>+2</v></c></row>",
      "<row r=\"2\"><c t=\"s\"><v>4294967298</v></c></row>",
  };
  for (const char* damage : rows) {
    Workbook book;
    const std::string rowAfter = "<row r=\"10\"><c><v>70</v></c></row>";
    ASSERT_EQ(book.loadBytes(bookOf(row1 + damage + rowAfter)), ReadFault::None);
    SheetTable whole;
    EXPECT_EQ(book.readSheet(0, whole), ReadFault::DamagedData) << damage;
    SheetTable streamed;
    bool restarted = false;
    EXPECT_EQ(streamedTable(book, 0, streamed, restarted), ReadFault::DamagedData) << damage;
  }
}

// An entry with two faults, a method the reader lacks and a local header
// that is not one, gives the same fault streamed and whole: the two readings
// ask in the same order.
TEST(StreamedSheet, AnEntryWithTwoFaultsGivesTheSameFaultBothWays) {
  std::vector<std::uint8_t> bytes = bookOf(rowsOf(3));
  const std::string name = "xl/worksheets/sheet1.xml";
  std::size_t central = 0;
  for (std::size_t at = 0; at + 46 + name.size() <= bytes.size(); ++at) {
    if (bytes[at] == 'P' && bytes[at + 1] == 'K' && bytes[at + 2] == 1 && bytes[at + 3] == 2 &&
        std::equal(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 46))) {
      central = at;
    }
  }
  ASSERT_NE(central, 0u);
  bytes[central + 10] = 0x08;  // method 65288
  bytes[central + 11] = 0xFF;
  bytes[central + 42] += 1;    // the local header one byte further on: no signature there
  Workbook book;
  ASSERT_EQ(book.loadBytes(bytes), ReadFault::None);
  SheetTable whole;
  const ReadFault wholeFault = book.readSheet(0, whole);
  EXPECT_NE(wholeFault, ReadFault::None);
  SheetTable streamed;
  bool restarted = false;
  EXPECT_EQ(streamedTable(book, 0, streamed, restarted), wholeFault);
}

// Rows out of order are handed out in order from a compact store of them:
// every kind of cell comes out as the table reading gives it, with the rows
// without a number placed, and replaced, as there.
TEST(StreamedSheet, RowsOutOfOrderComeOutAsTheTableHasThem) {
  const std::string longText(300, 'q');
  const std::string rows =
      "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>" + longText + "</t></is></c>"
      "<c r=\"D5\" t=\"inlineStr\"><is><t>Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87</t></is></c></row>"
      "<row r=\"2\"><c r=\"B2\" t=\"d\"><v>2024-03-05T14:30:00</v></c><c r=\"C2\"><v>-1.5E3</v></c>"
      "<c r=\"D2\"><v>+0.1</v></c><c r=\"E2\"><v>nan</v></c><c r=\"F2\"><v>1e999</v></c>"
      "<c r=\"G2\"><v>12,5</v></c><c r=\"H2\" t=\"b\"><v>1</v></c><c r=\"I2\" t=\"s\"><v>0</v></c></row>"
      "<row><c><v>6</v></c></row>"
      "<row r=\"1\"/>"
      "<row><c><v>7</v></c></row>"
      "<row r=\"7\"><c r=\"B7\"><v>8</v></c></row>"
      "<row r=\"3\"><c r=\"" + std::string("XFD3") + "\"><v>9</v></c></row>";
  Workbook book;
  ASSERT_EQ(book.loadBytes(bookOf(rows)), ReadFault::None);
  SheetTable whole;
  ASSERT_EQ(book.readSheet(0, whole), ReadFault::None);
  ASSERT_EQ(whole.size(), 7u);
  SheetTable streamed;
  bool restarted = false;
  ASSERT_EQ(streamedTable(book, 0, streamed, restarted), ReadFault::None);
  EXPECT_TRUE(restarted);
  expectSameTables(streamed, whole, "rows out of order");
  EXPECT_EQ(streamed[6][1].text, u"8");
  EXPECT_EQ(streamed[1][1].text, u"2024-03-05T14:30:00");
}

// Rows out of order are read again from the first row, and that reading
// too hears a stop, whether while the part inflates or while the rows are
// handed out.
TEST(StreamedSheet, TheProgressCanStopTheReadingOfRowsOutOfOrder) {
  std::string rows = rowsOf(20000);
  const std::string second = "<row r=\"2\"><c r=\"A2\"><v>14</v></c></row>";
  const std::size_t at = rows.find(second);
  rows.erase(at, second.size());
  rows += second;
  Workbook book;
  ASSERT_EQ(book.loadBytes(bookOf(rows)), ReadFault::None);
  for (const bool whileHandingOut : {false, true}) {
    bool restarted = false;
    std::size_t handedOut = 0;
    SheetRowHandler handler;
    handler.restart = [&] {
      restarted = true;
      handedOut = 0;
    };
    handler.row = [&](std::size_t, const SheetRow&) { ++handedOut; };
    handler.progress = [&](std::uint64_t done, std::uint64_t total) {
      if (!restarted) return true;
      return whileHandingOut ? handedOut < 5000 || done < total : false;
    };
    std::size_t tableRows = 0;
    EXPECT_EQ(book.streamSheet(0, handler, tableRows), ReadFault::Stopped) << whileHandingOut;
    EXPECT_TRUE(restarted);
    EXPECT_LT(handedOut, whileHandingOut ? 10000u : 1u) << whileHandingOut;
  }
}

// The stream reuses one row's cells for the next: what a shorter row, a gap
// or a cell that adds nothing leaves out must not show the row before.
TEST(StreamedSheet, ARowKeepsNothingOfTheRowBefore) {
  Workbook book;
  ASSERT_EQ(book.loadBytes(bookOf(
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>first</t></is></c><c r=\"B1\"><v>1.5</v></c>"
      "<c r=\"C1\" t=\"inlineStr\"><is><t>third</t></is></c></row>"
      "<row r=\"2\"><c r=\"C2\"><v>7</v></c></row>"
      "<row r=\"3\"><c r=\"A3\"/><c r=\"B3\" t=\"inlineStr\"><is><t>b</t></is></c></row>")),
            ReadFault::None);
  SheetTable streamed;
  bool restarted = false;
  ASSERT_EQ(streamedTable(book, 0, streamed, restarted), ReadFault::None);
  // A restart would mean that the rows came from the whole reading, and the reuse of cells would
  // not have been tried.
  EXPECT_FALSE(restarted);
  SheetTable whole;
  ASSERT_EQ(book.readSheet(0, whole), ReadFault::None);
  expectSameTables(streamed, whole, "reused row");
  ASSERT_EQ(streamed.size(), 3u);
  ASSERT_EQ(streamed[1].size(), 3u);
  // Row 2 has a value in C alone, so A2 and B2 must come out empty although row 1 had "first" and
  // 1.5 there.
  EXPECT_EQ(streamed[1][0].kind, CellKind::Empty);
  EXPECT_EQ(streamed[1][0].text, u"");
  EXPECT_EQ(streamed[1][1].number, 0);
  EXPECT_EQ(streamed[1][2].text, u"7");
  // Row 3 ends at column B. A size of 3 would mean that the third cell of the row before was still
  // there.
  ASSERT_EQ(streamed[2].size(), 2u);
  EXPECT_EQ(streamed[2][0].kind, CellKind::Empty);
  EXPECT_EQ(streamed[2][0].text, u"");
  EXPECT_EQ(streamed[2][1].text, u"b");
  EXPECT_EQ(streamed[2][1].number, 0);
}

TEST(StreamedSheet, ADamagedPartFailsWholeAfterItsRowsWereHandedOut) {
  // Many pieces long, damaged near the end: the rows before the damage come
  // out, and the read still fails.
  const std::string rows = rowsOf(20000);
  std::vector<std::uint8_t> zip = bookOf(rows);
  // Row 19990 holds 139930. Changing its first digit gives 239930, which has the same length and
  // is still well-formed, so the checksum alone can show the damage.
  const std::string marker = "<v>" + std::to_string(19990 * 7) + "</v>";
  auto at = std::search(zip.begin(), zip.end(), marker.begin(), marker.end());
  ASSERT_NE(at, zip.end());
  at[3] = at[3] == '1' ? '2' : '1';
  Workbook book;
  ASSERT_EQ(book.loadBytes(zip), ReadFault::None);
  std::size_t handedOut = 0;
  SheetRowHandler handler;
  handler.row = [&](std::size_t, const SheetRow&) { ++handedOut; };
  std::size_t tableRows = 0;
  // The checksum covers the whole part and can be judged when its last byte is read. Callers of
  // streamSheet must therefore hold back what they made of the rows until it returns without a
  // fault.
  EXPECT_EQ(book.streamSheet(0, handler, tableRows), ReadFault::CrcMismatch);
  EXPECT_GT(handedOut, 10000u);
  SheetTable whole;
  EXPECT_EQ(book.readSheet(0, whole), ReadFault::CrcMismatch);
}

TEST(StreamedSheet, TheProgressCanStopWithinASheet) {
  Workbook book;
  ASSERT_EQ(book.loadBytes(bookOf(rowsOf(20000))), ReadFault::None);
  std::size_t calls = 0;
  SheetRowHandler handler;
  handler.row = [](std::size_t, const SheetRow&) {};
  handler.progress = [&](std::uint64_t done, std::uint64_t total) {
    EXPECT_LE(done, total);
    // The first call returns true and the second false. Exactly two calls at the end show that the
    // sheet is long enough for progress within it and that nothing more is reported after the
    // refusal.
    return ++calls < 2;
  };
  std::size_t tableRows = 0;
  EXPECT_EQ(book.streamSheet(0, handler, tableRows), ReadFault::Stopped);
  EXPECT_EQ(calls, 2u);
}

// A sheet the stream cannot follow is read whole and its rows handed out
// again; a stop asked for then ends that too.
TEST(StreamedSheet, TheProgressCanStopASheetReadWhole) {
  Workbook book;
  // A comment in a row is what the stream leaves to the whole-part reading.
  std::string rows = rowsOf(20000);
  rows.insert(rows.find("<row r=\"3\">") + 11, "<!-- note -->");
  ASSERT_EQ(book.loadBytes(bookOf(rows)), ReadFault::None);
  bool restarted = false;
  std::size_t rowsAfterRestart = 0;
  SheetRowHandler handler;
  handler.restart = [&] { restarted = true; };
  handler.row = [&](std::size_t, const SheetRow&) { rowsAfterRestart += restarted ? 1 : 0; };
  std::size_t callsAfterRestart = 0;
  handler.progress = [&](std::uint64_t done, std::uint64_t total) {
    EXPECT_LE(done, total);
    if (!restarted) return true;
    return ++callsAfterRestart < 2;
  };
  std::size_t tableRows = 0;
  EXPECT_EQ(book.streamSheet(0, handler, tableRows), ReadFault::Stopped);
  EXPECT_TRUE(restarted);
  EXPECT_EQ(callsAfterRestart, 2u);
  EXPECT_GT(rowsAfterRestart, 0u);
  EXPECT_LT(rowsAfterRestart, 19999u);
}

}  // namespace
