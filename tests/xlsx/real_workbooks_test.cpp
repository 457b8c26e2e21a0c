// Workbooks of real spreadsheet writers and in other writers' forms, read back cell by cell.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/read_faults.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "xlsx/workbook.h"

// The real writers' workbooks (tests/fixtures/gen-workbooks.sh) are checked against the data each
// writer was given; the varied workbooks in other writers' forms
// (tests/fixtures/gen-differential.sh) against what an independent reader reads from them.

namespace {

// Compares workbooks in a fixture folder with plain-text lists of their cells that lie beside
// them. readExpected parses a list, and expectCellsOf loads the .xlsx of the same base name and
// compares in both directions: listed cells must be there with their values, and the counts of
// rows and filled cells leave no room for others. One suite takes its base names as parameters,
// the other walks a folder. Without TAVREN_FIXTURE_DIR both skip.
struct ExpectedCell {
  std::size_t sheet = 0;
  // Row and column count from 1, sheet from 0: expectCellsOf subtracts one from the first two and
  // uses the sheet as it is.
  std::size_t row = 0;
  std::size_t column = 0;
  CellKind kind = CellKind::Empty;
  std::u16string text;
  double number = 0;
  // A date or time: the independent reader computes its serial in its own
  // way, so the two may differ in the last bits (a millisecond is 1.2e-8).
  bool isDate = false;
};

struct ExpectedWorkbook {
  std::vector<std::u16string> sheetNames;
  std::vector<ExpectedCell> cells;
};

// Hex has no blanks, so a text with spaces or line breaks stays one field for the >> in
// readExpected; "5A61" gives "Za".
std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

double parseNumber(const std::string& text) {
  double value = 0;
  // from_chars follows no locale and skips no blanks; the check on ptr reports trailing
  // characters, so "12x" fails at the x.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
  return value;
}

// Unused in a build without fixtures, where the test skips.
[[maybe_unused]] bool readExpected(const std::string& path, ExpectedWorkbook& expected) {
  const std::string contents = readFileBytes(path);
  if (contents.empty()) return false;
  std::istringstream lines(contents);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    if (tag == "sheet") {
      std::size_t index = 0;
      std::string name;
      fields >> index >> name;
      // The lines must come in index order, because a cell's sheet number later picks the table by
      // position.
      EXPECT_EQ(index, expected.sheetNames.size());
      expected.sheetNames.push_back(utf8ToWide(fromHex(name)));
    } else if (tag == "cell") {
      ExpectedCell cell;
      std::string kind, text, number;
      fields >> cell.sheet >> cell.row >> cell.column >> kind >> text >> number;
      // Date counts as Number here; isDate only loosens the comparison.
      cell.kind = kind == "Text" ? CellKind::Text : CellKind::Number;
      cell.isDate = kind == "Date";
      if (cell.kind == CellKind::Text) cell.text = utf8ToWide(fromHex(text));
      cell.number = parseNumber(number);
      expected.cells.push_back(cell);
    }
  }
  // A list without sheets or cells counts as unreadable, so that the comparison can't pass with
  // nothing to compare.
  return !expected.sheetNames.empty() && !expected.cells.empty();
}

// Every cell that `base`.cells lists, and no other, in the workbook `base`.xlsx.
[[maybe_unused]] void expectCellsOf(const std::string& base) {
  ExpectedWorkbook expected;
  ASSERT_TRUE(readExpected(base + ".cells", expected)) << "missing fixture " << base << ".cells";

  Workbook book;
  ASSERT_EQ(loadWorkbookFile(book, utf8ToWide(base + ".xlsx")), ReadFault::None) << base;
  ASSERT_EQ(book.sheetNames, expected.sheetNames);

  std::vector<SheetTable> tables(book.sheetNames.size());
  for (std::size_t i = 0; i < tables.size(); ++i)
    ASSERT_EQ(book.readSheet(i, tables[i]), ReadFault::None) << i;

  // operator[] starts at 0, so a sheet with no listed cells must come back without rows.
  std::map<std::size_t, std::size_t> lastRow;
  std::map<std::size_t, std::size_t> cellCount;
  for (const ExpectedCell& want : expected.cells) {
    const std::string where = "sheet " + std::to_string(want.sheet) + " row " + std::to_string(want.row) +
                              " column " + std::to_string(want.column);
    const SheetTable& table = tables.at(want.sheet);
    ASSERT_LE(want.row, table.size()) << where;
    ASSERT_LE(want.column, table[want.row - 1].size()) << where;
    const Cell& got = table[want.row - 1][want.column - 1];
    EXPECT_EQ(got.kind, want.kind) << where;
    if (want.kind == CellKind::Text) {
      EXPECT_EQ(got.text, want.text) << where;
    } else if (want.isDate) {
      // Serials count days: 1e-9 is under a tenth of a millisecond, so a date off by a whole
      // millisecond still fails.
      EXPECT_NEAR(got.number, want.number, 1e-9) << where;
    } else {
      EXPECT_EQ(got.number, want.number) << where;
      // Each writer spells numbers its own way; the text must still be that number.
      EXPECT_EQ(parseNumber(wideToUtf8(got.text)), want.number) << where;
    }
    lastRow[want.sheet] = std::max(lastRow[want.sheet], want.row);
    ++cellCount[want.sheet];
  }
  // The other direction: with A1 and C3 listed, the table must have 3 rows and 2 filled cells, and
  // a stray value in B2 makes it 3.
  for (std::size_t i = 0; i < tables.size(); ++i) {
    EXPECT_EQ(tables[i].size(), lastRow[i]) << "sheet " << i;
    std::size_t filled = 0;
    for (const SheetRow& row : tables[i]) {
      for (const Cell& cell : row) filled += cell.kind != CellKind::Empty;
    }
    EXPECT_EQ(filled, cellCount[i]) << "sheet " << i;
  }
}

class RealWorkbook : public testing::TestWithParam<const char*> {};

TEST_P(RealWorkbook, ReadsEveryCellTheWriterWasGiven) {
#ifndef TAVREN_FIXTURE_DIR
  GTEST_SKIP() << "no fixture folder configured";
#else
  expectCellsOf(std::string(TAVREN_FIXTURE_DIR) + "/workbooks/" + GetParam());
#endif
}

TEST(DifferentialWorkbooks, ReadAsAnIndependentReaderReadsThem) {
#ifndef TAVREN_FIXTURE_DIR
  GTEST_SKIP() << "no fixture folder configured";
#else
  const std::filesystem::path folder = std::filesystem::path(TAVREN_FIXTURE_DIR) / "differential";
  std::size_t compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".xlsx") continue;
    std::filesystem::path base = entry.path();
    base.replace_extension();
    const std::u8string utf8 = base.generic_u8string();
    SCOPED_TRACE(std::string(utf8.begin(), utf8.end()));
    // A failed ASSERT returns from expectCellsOf only, so the loop goes on to the next workbook.
    expectCellsOf(std::string(utf8.begin(), utf8.end()));
    ++compared;
  }
  // An empty or half-filled folder would otherwise pass with little or nothing compared.
  EXPECT_GE(compared, 200u) << "missing fixtures in " << folder;
#endif
}

INSTANTIATE_TEST_SUITE_P(Writers, RealWorkbook,
                         testing::Values("openpyxl", "libxlsxwriter",
                                         "libxlsxwriter-constant-memory"),
                         [](const testing::TestParamInfo<const char*>& testInfo) {
                           std::string name = testInfo.param;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names.
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
