// The committed sample export imports with the figures that its generator printed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "text/unicode.h"
#include "statement/import.h"
#include "statement/read_fault_text.h"

// The generator, examples/make-sample-export.py, writes it with an independent writer.

namespace {

// Imports the sample export from the source tree and compares counts, sums and the first and last
// records with fixed figures. The fixture loads the file once for the whole suite and the tests
// only read the shared Statement, so they can run in any order. The figures belong to that one
// file: when it is generated again with other data, they have to change with it.
std::u16string samplePath() {
  return utf8ToWide(std::string(TAVREN_SOURCE_DIR) + "/examples/sample-export.xlsx");
}

class SampleExport : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so the workbook is not parsed again for each one. A
  // failed load still gives a Statement, which is why the first test checks isLoaded and prints
  // the error.
  static void SetUpTestSuite() { statement_ = new Statement(loadStatement(samplePath())); }
  static void TearDownTestSuite() {
    // The suite owns the Statement; clearing the pointer keeps it from dangling if the suite is
    // set up again.
    delete statement_;
    statement_ = nullptr;
  }
  static const Statement& statement() { return *statement_; }

 private:
  static Statement* statement_;
};

Statement* SampleExport::statement_ = nullptr;

TEST_F(SampleExport, ImportsEveryDatedRowOfBothSheets) {
  ASSERT_TRUE(isLoaded(statement())) << wideToUtf8(statementError(statement()));
  EXPECT_TRUE(statementError(statement()).empty());
  EXPECT_EQ(statement().closedPositions.size(), 260u);
  EXPECT_EQ(statement().cashOperations.size(), 751u);
}

TEST_F(SampleExport, ReadsTheAccountFigures) {
  EXPECT_NEAR(statement().balance, 312677.48, 1e-6);
  EXPECT_NEAR(statement().equity, 373494.32, 1e-6);
}

TEST_F(SampleExport, FirstAndLastClosedPositions) {
  ASSERT_EQ(statement().closedPositions.size(), 260u);
  const ClosedPosition& first = statement().closedPositions.front();
  EXPECT_EQ(first.symbol, u"EUNL.DE");
  EXPECT_EQ(first.type, u"BUY");
  EXPECT_EQ(first.year, 2019);
  EXPECT_EQ(first.month, 3);
  EXPECT_EQ(first.day, 1);
  EXPECT_NEAR(first.grossPnl, 867.41, 1e-9);
  const ClosedPosition& last = statement().closedPositions.back();
  EXPECT_EQ(last.symbol, u"PKN.PL");
  EXPECT_EQ(last.year, 2025);
  EXPECT_EQ(last.month, 12);
  EXPECT_EQ(last.day, 29);
  EXPECT_NEAR(last.grossPnl, 276.00, 1e-9);
}

TEST_F(SampleExport, YearlyClosedResults) {
  struct Year {
    int positions = 0;
    double net = 0;
  };
  std::map<int, Year> years;
  std::set<std::u16string> symbols;
  for (const ClosedPosition& p : statement().closedPositions) {
    years[p.year].positions += 1;
    years[p.year].net += p.netPnl;
    symbols.insert(p.symbol);
  }
  const std::map<int, std::pair<int, double>> expected = {
      {2019, {17, 3781.37}},  {2020, {37, 8317.95}},  {2021, {29, 13843.28}},
      {2022, {36, -31165.35}}, {2023, {38, 28900.65}}, {2024, {39, 32393.73}},
      {2025, {64, 21858.33}},
  };
  // Compared first, because years[year] in the loop would add a missing year with zeros. The
  // expected counts add up to the 260 closed positions.
  ASSERT_EQ(years.size(), expected.size());
  for (const auto& [year, figures] : expected) {
    EXPECT_EQ(years[year].positions, figures.first) << year;
    EXPECT_NEAR(years[year].net, figures.second, 0.01) << year;
  }
  EXPECT_EQ(symbols.size(), 14u);
}

TEST_F(SampleExport, CashOperationsByType) {
  std::map<std::u16string, std::pair<int, double>> types;
  int withSymbol = 0;
  for (const CashOperation& o : statement().cashOperations) {
    types[o.type].first += 1;
    types[o.type].second += o.amount;
    if (!o.symbol.empty()) ++withSymbol;
  }
  // The types are matched as the sheet spells them, "DIVIDENT" included. The counts add up to 751,
  // and the sums to 312677.48, the balance checked above.
  const std::map<std::u16string, std::pair<int, double>> expected = {
      {u"DIVIDENT", {43, 24046.45}},
      {u"Free-funds Interest", {52, 1586.02}},
      {u"Free-funds Interest Tax", {36, -217.18}},
      {u"Stock purchase", {229, -1828950.52}},
      {u"Stock sale", {224, 1843855.38}},
      {u"Withholding Tax", {43, -3915.82}},
      {u"close trade", {36, 5273.15}},
      {u"deposit", {85, 306000.00}},
      {u"withdrawal", {3, -35000.00}},
  };
  ASSERT_EQ(types.size(), expected.size());
  for (const auto& [type, figures] : expected) {
    EXPECT_EQ(types[type].first, figures.first) << wideToUtf8(type);
    EXPECT_NEAR(types[type].second, figures.second, 0.01) << wideToUtf8(type);
  }
  // This is 43 + 229 + 224 + 43 + 36: dividends, purchases, sales, withholding tax and closed
  // trades. Deposits, withdrawals and free-funds interest with its tax make up the rest.
  EXPECT_EQ(withSymbol, 575);
}

TEST_F(SampleExport, FirstAndLastCashOperations) {
  ASSERT_FALSE(statement().cashOperations.empty());
  const CashOperation& first = statement().cashOperations.front();
  EXPECT_EQ(first.type, u"deposit");
  EXPECT_EQ(first.year, 2019);
  EXPECT_EQ(first.month, 1);
  EXPECT_EQ(first.day, 6);
  EXPECT_EQ(first.amount, 3000);
  const CashOperation& last = statement().cashOperations.back();
  EXPECT_EQ(last.type, u"Stock sale");
  EXPECT_EQ(last.year, 2025);
  EXPECT_EQ(last.month, 12);
  EXPECT_EQ(last.day, 29);
  EXPECT_NEAR(last.amount, 13386.79, 1e-9);
}

}  // namespace
