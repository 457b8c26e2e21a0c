// The dialog's input and output rules: year list, portfolio value, status line, tab pages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "text/format.h"
#include "ui/decisions/portfolio_value.h"
#include "ui/decisions/status_text.h"
#include "ui/decisions/tab_pages.h"
#include "ui/decisions/year_list.h"

namespace {

// A year of zero or less also gets month and day 0, so the record has no date at all rather than a
// real day in an impossible year.
ClosedPosition positionIn(std::int32_t year, double net = 0) {
  ClosedPosition p;
  p.year = year;
  p.month = year > 0 ? 6 : 0;
  p.day = year > 0 ? 1 : 0;
  p.netPnl = net;
  return p;
}

// Month and day are 1 whatever the year, unlike in positionIn. A cash operation made with year 0
// or -5 is therefore undated by its year alone.
CashOperation cashIn(std::int32_t year, std::u16string type = u"Deposit", double amount = 0) {
  CashOperation c;
  c.year = year;
  c.month = 1;
  c.day = 1;
  c.type = std::move(type);
  c.amount = amount;
  return c;
}

// Years come from both record lists together. 2021 repeats within one list and 2019 across the
// two, and both must appear once; 0 and -5 must not appear.
TEST(YearList, NewestFirstOnceEachWithoutUndatedYears) {
  Statement s;
  s.closedPositions = {positionIn(2021), positionIn(2019), positionIn(0), positionIn(2021)};
  s.cashOperations = {cashIn(2023), cashIn(-5), cashIn(2019)};
  EXPECT_EQ(statementYears(s), (std::vector<std::int32_t>{2023, 2021, 2019}));
  // The whole-history entry takes index 0, ahead of the years. yearOfItem counts on that place
  // when it reads index 0 as no year limit.
  EXPECT_EQ(yearListItems(s),
            (std::vector<std::u16string>{u"Cała historia", u"2023", u"2021", u"2019"}));
}

// The list is never empty, whether there are no records or just undated ones, so index 0 can be
// selected in both cases.
TEST(YearList, OnlyUndatedRecordsOrNoneGiveTheWholeHistoryAlone) {
  Statement s;
  EXPECT_EQ(yearListItems(s), (std::vector<std::u16string>{u"Cała historia"}));
  s.closedPositions = {positionIn(0)};
  s.cashOperations = {cashIn(0)};
  EXPECT_EQ(yearListItems(s), (std::vector<std::u16string>{u"Cała historia"}));
}

// The index is judged first: 0 or -1 gives 0 even when the text says 2024. From 1 on the text
// decides, read as a leading number: spaces before it and letters after it are passed over, no
// digits give 0, and a number too large stops at the int32 limits.
TEST(YearOfItem, IndexZeroOrNoSelectionIsAllYears) {
  const struct {
    int index;
    std::u16string text;
    std::int32_t year;
  } cases[] = {
      {0, u"Cała historia", 0},
      {0, u"2024", 0},
      {-1, u"2024", 0},
      {1, u"2024", 2024},
      {3, u" 2019", 2019},
      {1, u"2024x", 2024},
      {1, u"", 0},
      {1, u"abc", 0},
      {1, u"-5", -5},
      {1, u"99999999999", std::numeric_limits<std::int32_t>::max()},
      {1, u"-99999999999", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(yearOfItem(c.index, c.text), c.year);
}

TEST(PortfolioValueField, TextFormHasADecimalCommaAndNoGrouping) {
  EXPECT_EQ(portfolioValueText(1234.5), u"1234,50");
  EXPECT_EQ(portfolioValueText(54000), u"54000,00");
  EXPECT_EQ(portfolioValueText(-0.5), u"-0,50");
  EXPECT_EQ(portfolioValueText(0), u"0,00");
  // What the dialog writes must read back as the same number, or its own value would look like one
  // the user typed.
  EXPECT_EQ(readAmount(portfolioValueText(98765.43)), 98765.43);
}

// Current value 20000 (equity); 10500 at the end of 2023; 15750 at the end of 2024.
Statement valueStatement() {
  // The year-end figures are running sums of deposits and net results: 10000 + 500 = 10500, then
  // 10500 + 5000 + 250 = 15750. Equity is a separate figure, deliberately different from both, so
  // a mixed-up source shows in the result.
  Statement s;
  s.fault = ReadFault::None;
  s.equity = 20000;
  s.cashOperations = {cashIn(2023, u"Deposit", 10000), cashIn(2024, u"Deposit", 5000)};
  s.closedPositions = {positionIn(2023, 500), positionIn(2024, 250)};
  return s;
}

TEST(ChoosePortfolioValue, FollowsTheYearWhileTheFieldHoldsTheDialogsOwnValue) {
  const Statement s = valueStatement();
  // The field is replaced when no filter is set, it still holds lastAuto to within a grosz, and
  // the new value differs from it. So 20000.005 counts as untouched and 20000.02 as typed. When
  // the estimate is already there, the field's own 10500.004 is returned, not the rounded 10500.
  const struct {
    const char* name;
    std::int32_t year;
    std::u16string filter;
    double field, lastAuto;
    double value;
    bool replaced;
  } cases[] = {
      {"own value follows the year", 2023, u"", 20000, 20000, 10500, true},
      {"within a grosz counts as own", 2024, u"", 20000.005, 20000, 15750, true},
      {"back to all years", 0, u"", 10500, 10500, 20000, true},
      {"typed value stays", 2023, u"", 12345, 20000, 12345, false},
      {"two grosze away is typed", 2023, u"", 20000.02, 20000, 20000.02, false},
      {"filter set: never replaced", 2023, u"ABC", 20000, 20000, 20000, false},
      {"estimate already there", 2023, u"", 10500.004, 10500, 10500.004, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PortfolioValueChoice choice =
        choosePortfolioValue(s, c.year, c.filter, c.field, c.lastAuto);
    // Close enough to tell 20000.02 from 20000, so a value that should have been kept cannot pass
    // as the automatic one.
    EXPECT_DOUBLE_EQ(choice.value, c.value);
    EXPECT_EQ(choice.replaced, c.replaced);
  }
}

// The field is read as the console reads its value argument; a text that is
// no number leaves the automatic value in force and in the field.
TEST(ChoosePortfolioValue, ATextThatIsNoNumberKeepsTheAutomaticValue) {
  const Statement s = valueStatement();
  // For a text that is no number, replaced is true even when the value equals lastAuto, since the
  // field still shows the bad text and has to be rewritten. Under a filter the value stays at
  // lastAuto, 20000, and does not move to the 2023 estimate of 10500.
  const struct {
    const char* name;
    std::u16string text;
    std::int32_t year;
    std::u16string filter;
    double lastAuto;
    double value;
    bool replaced;
    bool notANumber;
  } cases[] = {
      {"letters", u"abc", 0, u"", 20000, 20000, true, true},
      {"empty", u"", 0, u"", 20000, 20000, true, true},
      {"beyond a double", u"1e309", 0, u"", 20000, 20000, true, true},
      {"infinity", u"inf", 0, u"", 20000, 20000, true, true},
      {"no number follows the year", u"abc", 2023, u"", 20000, 10500, true, true},
      {"no number under a filter", u"abc", 2023, u"ABC", 20000, 20000, true, true},
      {"digit groups as the console reads them", u"54 000,50", 0, u"", 20000, 54000.5, false,
       false},
      {"zero is a number", u"0", 0, u"", 20000, 0, false, false},
      {"the own value follows the year", u"20000,00", 2023, u"", 20000, 10500, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the field's text instead of a number, so a typed "0" stays 0 and is told apart from a
    // text that cannot be read.
    const PortfolioValueChoice choice =
        choosePortfolioValueOfText(s, c.year, c.filter, c.text, c.lastAuto);
    EXPECT_DOUBLE_EQ(choice.value, c.value);
    EXPECT_EQ(choice.replaced, c.replaced);
    EXPECT_EQ(choice.notANumber, c.notANumber);
  }
}

// The note stays until the user changes the value, however often the
// report is computed again meanwhile.
TEST(ChoosePortfolioValue, TheNoteStaysUntilTheUserChangesTheValue) {
  const std::u16string note = notANumberNote(u"abc");
  // The members are the value, replaced and notANumber, in that order.
  const PortfolioValueChoice noNumber{20000, true, true};
  const PortfolioValueChoice number{20000, false, false};
  // A new unreadable text always sets its own note, replacing an older one. Otherwise the old note
  // lives on while the field equals the text the dialog wrote, and goes as soon as it differs:
  // "50000" against "20000,00" clears it.
  const struct {
    const char* name;
    std::u16string note;
    PortfolioValueChoice choice;
    std::u16string field;
    std::u16string written;
    std::u16string after;
  } cases[] = {
      {"no number", u"", noNumber, u"abc", u"20000,00", note},
      {"another text that is none", note, noNumber, u"", u"20000,00",
       notANumberNote(u"")},
      {"the field as the dialog wrote it", note, number, u"20000,00", u"20000,00", note},
      {"a value the user typed", note, number, u"50000", u"20000,00", u""},
      {"no note to keep", u"", number, u"20000,00", u"20000,00", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valueNoteAfter(c.note, c.choice, c.field, c.written), c.after) << c.name;
  }
}

TEST(ChoosePortfolioValue, TheNoteOnATextThatIsNoNumber) {
  EXPECT_EQ(notANumberNote(u"abc"),
            u"Wartość portfela „abc” nie jest liczbą — zostaje wartość automatyczna.");
  // An empty field has its own wording, as quoting it would show a pair of quotes with nothing
  // between them.
  EXPECT_EQ(notANumberNote(u""), u"Brak wartości portfela — zostaje wartość automatyczna.");
  // Thirty characters are cut to 24 and an ellipsis, which keeps a long pasted text from filling
  // the status line.
  EXPECT_EQ(notANumberNote(std::u16string(30, u'x')),
            u"Wartość portfela „" + std::u16string(24, u'x') +
                u"…” nie jest liczbą — zostaje wartość automatyczna.");
}

// A default Report is not valid, and then no figures are shown, whatever the statement holds.
TEST(StatusText, BeforeAnyReport) {
  EXPECT_EQ(statusText(Report{}, Statement{}), u"Brak danych — otwórz plik XLSX.");
}

TEST(StatusText, KeyFiguresOfAReport) {
  Report r;
  r.valid = true;
  // Default records are enough, since the status line shows just how many there are.
  r.trades.resize(3);
  r.symbols.resize(2);
  // A fraction, shown times 100 with an explicit sign and a decimal point, while the amounts
  // beside it have a decimal comma and a no-break space between thousands.
  r.xirr = 0.0734;
  r.totalProfit = 1314.75;
  r.tax.totalTax = 286.06;
  Statement s;
  s.balance = 4321.5;
  EXPECT_EQ(statusText(r, s),
            u"Transakcji: 3   |   Saldo: 4\u00A0321,50 zł   |   Symboli: 2   |   XIRR: +7.34%"
            u"   |   Zysk netto: 1\u00A0314,75 zł   |   Podatek: 286,06 zł");
}

// A balance of zero or less and a missing XIRR become dashes. Net profit has no such rule: -5 is
// printed with its sign and 0 as 0,00.
TEST(StatusText, DashesForNoBalanceAndNoReturn) {
  Report r;
  r.valid = true;
  r.totalProfit = -5;
  for (const double balance : {0.0, -10.0}) {
    Statement s;
    s.balance = balance;
    EXPECT_EQ(statusText(r, s),
              u"Transakcji: 0   |   Saldo: —   |   Symboli: 0   |   XIRR: —   |   "
              u"Zysk netto: -5,00 zł   |   Podatek: 0,00 zł");
  }
}

TEST(StatusText, ANoteGoesFirstAndAFilteredTaxSaysSo) {
  Report r;
  r.valid = true;
  r.tax.totalTax = 57;
  EXPECT_EQ(statusText(r, Statement{}, u"Uwaga"),
            u"Uwaga   |   Transakcji: 0   |   Saldo: —   |   Symboli: 0   |   XIRR: —   |   "
            u"Zysk netto: 0,00 zł   |   Podatek: 57,00 zł");
  // Changes the label and not the amount, which stays 57,00: the tax of filtered trades must not
  // be read as the tax of the whole account.
  r.symbolFiltered = true;
  EXPECT_EQ(statusText(r, Statement{}),
            u"Transakcji: 0   |   Saldo: —   |   Symboli: 0   |   XIRR: —   |   "
            u"Zysk netto: 0,00 zł   |   Podatek (tylko filtrowane transakcje, nie cały rachunek): "
            u"57,00 zł");
}

TEST(StatusText, EndsWithTheNoteOnTheRowsThatCouldNotBeRead) {
  Report r;
  r.valid = true;
  Statement s;
  // Sheet name, number of unreadable rows, first such row. The counts 3 and 1 bring out both
  // Polish forms, "wiersze ... je" and "wiersz ... go", and the single row drops the word for
  // first.
  s.unreadableRows = {{u"CLOSED POSITION HISTORY", 3, 14}, {u"CASH OPERATION HISTORY", 1, 5}};
  EXPECT_EQ(statusText(r, s, u"Uwaga"),
            u"Uwaga   |   Transakcji: 0   |   Saldo: —   |   Symboli: 0   |   XIRR: —   |   "
            u"Zysk netto: 0,00 zł   |   Podatek: 0,00 zł   |   "
            u"Uwaga: 3 wiersze arkusza \"CLOSED POSITION HISTORY\" mają nieczytelną datę lub kwotę "
            u"(pierwszy: wiersz 14); pominięto je. "
            u"Uwaga: 1 wiersz arkusza \"CASH OPERATION HISTORY\" ma nieczytelną datę lub kwotę "
            u"(wiersz 5); pominięto go.");
  // Before any report there are no figures for it to qualify.
  EXPECT_EQ(statusText(Report{}, s), u"Brak danych — otwórz plik XLSX.");
}

// Written out, 1e308 has 309 digits before the comma and over a hundred separators, so a very
// large amount switches to exponent form.
TEST(StatusText, HugeAmountsStayShort) {
  Report r;
  r.valid = true;
  r.totalProfit = 1e308;
  const std::u16string text = statusText(r, Statement{});
  EXPECT_NE(text.find(u"Zysk netto: 1,00e+308 zł"), std::u16string::npos);
  EXPECT_LT(text.size(), 120u);
}

TEST(TabPages, TitlesInTabOrder) {
  const std::u16string_view titles[] = {u"Podsumowanie",      u"Symbole",    u"Transakcje",
                                        u"Przepływy gotówki", u"Podatek PL", u"Wykres",
                                        u"Otwarte pozycje"};
  // The loop indexes titles by tab, so a tab added without a title here must stop the test before
  // it reads past the array.
  ASSERT_EQ(kTabCount, 7);
  for (int tab = 0; tab < kTabCount; ++tab) {
    // Guards the dereference on the next line, which is undefined for an empty optional.
    ASSERT_TRUE(pageOfTab(tab).has_value());
    EXPECT_EQ(tabTitle(*pageOfTab(tab)), titles[tab]);
  }
}

// The argument says that the user is moving along the tabs. Focus then stays off the page so that
// the move can go on.
TEST(TabPages, ASwitchFocusesThePageUnlessTheUserMovesAlongTheTabs) {
  EXPECT_TRUE(pageTakesFocus(false));
  EXPECT_FALSE(pageTakesFocus(true));
}

// Tabs -1 and 7 lie outside the range: they show no page, yet export falls back to the summary.
// The chart is the one real tab with nothing to export.
TEST(TabPages, ShownPageAndExportTableByTab) {
  const struct {
    int tab;
    std::optional<Page> shown;
    std::optional<TableId> exported;
  } cases[] = {
      {-1, std::nullopt, TableId::Summary},    {0, Page::Summary, TableId::Summary},
      {1, Page::Symbols, TableId::Symbols},     {2, Page::Trades, TableId::Trades},
      {3, Page::CashFlows, TableId::CashFlows}, {4, Page::Tax, TableId::Tax},
      {5, Page::Chart, std::nullopt},          {6, Page::OpenPositions, TableId::OpenPositions},
      {7, std::nullopt, TableId::Summary},
  };
  const Page pages[] = {Page::Summary, Page::Symbols, Page::Trades,        Page::CashFlows,
                        Page::Tax,     Page::Chart,   Page::OpenPositions};
  for (const auto& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab));
    EXPECT_EQ(pageOfTab(c.tab), c.shown);
    // An empty optional equals no Page, so for -1 and 7 this expects every page hidden; for a real
    // tab it expects exactly one shown.
    for (const Page page : pages) EXPECT_EQ(isPageShown(page, c.tab), c.shown == page);
    EXPECT_EQ(exportTableOfTab(c.tab), c.exported);
  }
}

// The name is the tab title in lower case, without Polish letters and with hyphens for spaces. The
// year is added when it is above zero, so 0 and -1 leave it out.
TEST(TabPages, TheSuggestedExportNameComesFromTheTableAndTheYear) {
  EXPECT_EQ(suggestedExportName(TableId::Trades, 2024), u"transakcje-2024.csv");
  EXPECT_EQ(suggestedExportName(TableId::Trades, 0), u"transakcje.csv");
  EXPECT_EQ(suggestedExportName(TableId::Summary, 2019), u"podsumowanie-2019.csv");
  EXPECT_EQ(suggestedExportName(TableId::Symbols, -1), u"symbole.csv");
  EXPECT_EQ(suggestedExportName(TableId::CashFlows, 2025), u"przeplywy-gotowki-2025.csv");
  EXPECT_EQ(suggestedExportName(TableId::Tax, 2023), u"podatek-pl-2023.csv");
  // Today's holding: no year choice changes it, so the name carries none.
  EXPECT_EQ(suggestedExportName(TableId::OpenPositions, 2024), u"otwarte-pozycje.csv");
}

}  // namespace
