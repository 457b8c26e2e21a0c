// The open-position sheet and the currency of the committed sample export.
#include <gtest/gtest.h>

#include <string>

#include "statement/import.h"
#include "statement/read_fault_text.h"
#include "text/unicode.h"

// The expected figures were read from the sheet's cells with an independent reader (openpyxl), not
// from this program.

namespace {

// Loads the sample export and checks its open-position sheet: the export date from the sheet's
// name, the account currency and each position's figures. Each test loads the workbook anew, so
// they share no state. The positions are compared one by one in sheet order and then as sums.
Statement loadSample() {
  return loadStatement(
      utf8ToWide(std::string(TAVREN_SOURCE_DIR) + "/examples/sample-export.xlsx"));
}

TEST(SampleOpenPositions, ReadsTheSheetAndItsExportDate) {
  const Statement statement = loadSample();
  ASSERT_TRUE(isLoaded(statement)) << wideToUtf8(statementError(statement));
  EXPECT_TRUE(statement.openPositionsRead);
  EXPECT_EQ(statement.exportYear, 2025);
  EXPECT_EQ(statement.exportMonth, 12);
  EXPECT_EQ(statement.exportDay, 31);
  // Side by side: "Currency", "PLN", with the label "Sheet" below.
  EXPECT_EQ(statement.currency, u"PLN");
}

TEST(SampleOpenPositions, EveryPositionWithItsFigures) {
  struct Expected {
    const char16_t* symbol;
    double volume;
    int month;
    int day;
    double openPrice;
    double marketPrice;
    double purchase;
    double commission;
    double gross;
  };
  const Expected expected[] = {
      {u"AAPL.US", 253, 7, 25, 64.51, 61.41, 16321.03, -63.71, -784.3},
      {u"NVDA.US", 2130, 8, 8, 6.47, 7.65, 13781.1, -60.15, 2513.4},
      {u"CDR.PL", 39, 3, 26, 329.44, 344.07, 12848.16, -52.54, 570.57},
      {u"PZU.PL", 79, 11, 14, 67.78, 73.12, 5354.62, -22.26, 421.86},
      {u"ALE.PL", 116, 10, 24, 81.44, 84.4, 9447.04, -38.47, 343.36},
  };
  const Statement statement = loadSample();
  // Stops the test on a different count, since the loop indexes both lists by the same number.
  ASSERT_EQ(statement.openPositions.size(), std::size(expected));
  double purchase = 0, commission = 0, gross = 0;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const OpenPosition& p = statement.openPositions[i];
    const Expected& e = expected[i];
    EXPECT_EQ(p.symbol, e.symbol) << i;
    EXPECT_EQ(p.type, u"BUY") << i;
    // Exact comparison works because the figure in the cell and the literal here should parse to
    // the same double; no arithmetic lies between them.
    EXPECT_EQ(p.volume, e.volume) << i;
    EXPECT_EQ(p.year, 2025) << i;
    EXPECT_EQ(p.month, e.month) << i;
    EXPECT_EQ(p.day, e.day) << i;
    EXPECT_EQ(p.openPrice, e.openPrice) << i;
    EXPECT_EQ(p.marketPrice, e.marketPrice) << i;
    EXPECT_EQ(p.purchaseValue, e.purchase) << i;
    EXPECT_EQ(p.commission, e.commission) << i;
    EXPECT_EQ(p.swap, 0) << i;
    EXPECT_EQ(p.grossPnl, e.gross) << i;
    purchase += p.purchaseValue;
    commission += p.commission;
    gross += p.grossPnl;
  }
  // Adding doubles rounds, so the sums get a tolerance. Purchase value and gross result together
  // make 57751.95 + 3064.89 = 60816.84, which is the sample's equity less its balance: 373494.32 -
  // 312677.48.
  EXPECT_NEAR(purchase, 57751.95, 1e-6);
  EXPECT_NEAR(commission, -237.13, 1e-9);
  EXPECT_NEAR(gross, 3064.89, 1e-9);
}

}  // namespace
