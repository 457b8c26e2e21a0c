// The console's warning line for an account not kept in PLN or in an unknown currency.
#include <gtest/gtest.h>

#include "app/summary.h"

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

TEST(CurrencyWarning, PointsToTheWindowWhereTheCachedRatesConvertEveryAmount) {
  EXPECT_EQ(currencyWarning(inCurrency(u"EUR"), true),
            u"Uwaga: rachunek w walucie EUR \u2014 kwoty nie s\u0105 w PLN, szacunek podatku "
            u"pomini\u0119ty; szacunek w PLN po kursach NBP z pami\u0119ci pokazuje okno programu "
            u"(uruchomione bez argument\u00f3w).\n");
  EXPECT_EQ(currencyWarning(inCurrency(u"PLN"), true), u"");
}

TEST(CurrencyWarning, NoneForPln) {
  EXPECT_EQ(currencyWarning(Statement{}), u"");
  EXPECT_EQ(currencyWarning(inCurrency(u"PLN")), u"");
}

// An unknown currency is no PLN: the text by the label is quoted as it was read.
TEST(CurrencyWarning, QuotesTheTextOfAnUnknownCurrency) {
  Statement statement = inCurrency(u"");
  statement.unrecognisedCurrency = u"Euro";
  EXPECT_EQ(currencyWarning(statement),
            u"Uwaga: nie rozpoznano waluty rachunku (\u201EEuro\u201D) \u2014 szacunek podatku "
            u"pomini\u0119ty.\n");
}

}  // namespace
