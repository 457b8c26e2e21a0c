// The one-pass scanner of plain rows finds the cells the general scanner finds, or declines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "xlsx/row_scan.h"

// Checked on written forms and on many random mutations of them.

namespace {

// Feeds the same row content to scanPlainRow and scanRowCells and compares the cells each reports.
// A decline from scanPlainRow passes the comparison, so every test also checks how often it
// accepts. The cells are flattened to one text line each, with reference, type and raw content, so
// one string comparison covers their number and order too, and a failure prints both lists.
std::string describe(const std::vector<RowCell>& cells) {
  std::string out;
  for (const RowCell& cell : cells) {
    out += std::string(cell.reference) + "|" + std::string(cell.type) + "|" + std::string(cell.content) + "\n";
  }
  return out;
}

const NamespacePrefixes kUnprefixed{};

void expectSameOrDeclined(const std::string& content, bool& accepted) {
  std::vector<RowCell> plain;
  std::vector<RowCell> general;
  // Set on each call, so the caller's starting value does not matter; whether a decline is
  // acceptable is for the caller to judge.
  accepted = scanPlainRow(content, plain);
  scanRowCells(content, kUnprefixed, general);
  if (accepted) {
    EXPECT_EQ(describe(plain), describe(general)) << content;
  }
}

TEST(RowScan, PlainRowsGiveTheCellsOfTheGeneralScanner) {
  const char* const accepted[] = {
      "",
      "<c r=\"A1\" s=\"3\" t=\"s\"><v>12</v></c><c r=\"B1\"><v>-1.5E-3</v></c>",
      " <c r='C2' t=\"n\" ><v></v></c>\n<c/><c r=\"D2\"/><c></c>",
      "<c t=\"s\" r=\"A1\" r=\"B1\" t=\"n\"><v>1</v></c>",
      "<c r=\"A1\" x=\"a>b\"><v>&amp;</v></c>",
  };
  for (const char* content : accepted) {
    bool ok = false;
    expectSameOrDeclined(content, ok);
    EXPECT_TRUE(ok) << content;
  }
  const char* const declined[] = {
      "<c><f>1+1</f><v>2</v></c>",
      "<c t=\"inlineStr\"><is><t>a</t></is></c>",
      "<x:c><x:v>1</x:v></x:c>",
      "<c><!-- x --><v>1</v></c>",
      "<c r=A1><v>1</v></c>",
      "<col/>",
      "text<c/>",
      "<c r=\"A1\"><v>1</v></c ><c/>",
  };
  for (const char* content : declined) {
    bool ok = true;
    expectSameOrDeclined(content, ok);
    EXPECT_FALSE(ok) << content;
  }
}

TEST(RowScan, RandomMutationsAreReadAlikeOrDeclined) {
  const std::string base =
      "<c r=\"A7\" s=\"1\" t=\"s\"><v>3</v></c> <c r=\"B7\"><v>45123.5</v></c><c r='C7' t=\"str\"><v>x</v></c><c/>";
  const std::string alphabet = "<>/\"'= \tcrtvs1A.:&!?";
  // The fixed seed repeats the same mutations on each run, so a failure can be reproduced.
  std::mt19937 rng(7);
  std::size_t acceptedCount = 0;
  for (int round = 0; round < 200000; ++round) {
    std::string content = base;
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
      // May equal the size: an insertion then appends, while the erase and replace cases do
      // nothing.
      const std::size_t at = rng() % (content.size() + 1);
      const char c = alphabet[rng() % alphabet.size()];
      switch (rng() % 3) {
        case 0: content.insert(content.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        case 1: if (at < content.size()) content.erase(at, 1); break;
        default: if (at < content.size()) content[at] = c; break;
      }
    }
    bool ok = false;
    expectSameOrDeclined(content, ok);
    if (ok) ++acceptedCount;
  }
  // Without this bound, a scanner that declined every mutation would pass the loop without a
  // single comparison.
  EXPECT_GT(acceptedCount, 1000u);
}

}  // namespace
