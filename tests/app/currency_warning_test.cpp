// The console's warning line for an account not kept in PLN.
#include <gtest/gtest.h>

#include "app/currency_warning.h"

namespace {

// Wraps a currency code in an otherwise default statement and checks the exact warning text, or
// its absence, for it.
Statement inCurrency(const std::u16string& currency) {
  Statement statement;
  statement.currency = currency;
  return statement;
}

TEST(CurrencyWarning, NamesTheCurrencyOfAnAccountNotInPln) {
  EXPECT_EQ(currencyWarning(inCurrency(u"EUR")),
            u"Uwaga: rachunek w walucie EUR \u2014 kwoty nie s\u0105 w PLN, szacunek podatku "
            u"pomini\u0119ty.\n");
  EXPECT_EQ(currencyWarning(inCurrency(u"USD")).substr(0, 30), u"Uwaga: rachunek w walucie USD ");
}

TEST(CurrencyWarning, NoneForPln) {
  // A default statement and an empty currency are treated like PLN, so an account without a known
  // currency gives no warning.
  EXPECT_EQ(currencyWarning(Statement{}), u"");
  EXPECT_EQ(currencyWarning(inCurrency(u"PLN")), u"");
  EXPECT_EQ(currencyWarning(inCurrency(u"")), u"");
}

}  // namespace
