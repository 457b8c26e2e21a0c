// An account in EUR as the window shows its tax estimate in PLN at the NBP rates: the tax tab, the
// summary's tax rows, the line above the table and the status line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/report.h"
#include "support/row_cells.h"
#include "ui/decisions/rates_status.h"
#include "ui/decisions/status_text.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/tax_in_pln_texts.h"

namespace {

using Cells = std::vector<std::u16string>;

// Rates of a few days of 2024, known through its end. The Mondays' and the
// Tuesday's own rates are there so that a rate of the day itself would show.
RateTable rates2024() {
  RateTable table;
  table.days = {{{2024, 2, 29}, 4.31},
                {{2024, 3, 1}, 4.30},
                {{2024, 3, 4}, 4.29},
                {{2024, 11, 8}, 4.35},
                {{2024, 11, 12}, 4.36}};
  table.checkedThrough = {2024, 12, 31};
  return table;
}

// A trade closed on a Monday takes Friday's rate; one closed the day after
// the holiday of 11 November 2024 (a Monday) takes the Friday before it, as
// do the dividend and its withholding of that day. 2025 has no rate yet.
Statement eurAccount() {
  Statement s;
  s.fault = ReadFault::None;
  s.currency = u"EUR";
  s.balance = 1000;
  s.closedPositions = {
      {2024, 3, 4, u"SAP.DE", u"BUY", 110, -10, 0, 100},
      {2024, 11, 12, u"SAP.DE", u"BUY", 200, 0, 0, 200},
      {2025, 1, 10, u"SAP.DE", u"BUY", -50, 0, 0, -50},
  };
  s.cashOperations = {
      {2024, 2, 1, u"Deposit", u"", 5000},
      {2024, 11, 12, u"Dividend", u"SAP.DE", 10},
      {2024, 11, 12, u"Withholding tax", u"SAP.DE", -1.5},
  };
  return s;
}

Report reportOf(const Statement& statement, std::int32_t year) {
  Report report;
  const RateTable rates = rates2024();
  computeReport(statement, 0, u"", year, rates, report);
  return report;
}

AccountRates ratesIn(RatesPhase phase, RateTable table = {},
                     NbpRatesState state = NbpRatesState::Online) {
  AccountRates rates;
  rates.phase = phase;
  rates.rates.code = u"EUR";
  rates.rates.table = std::move(table);
  rates.rates.state = state;
  return rates;
}

// By hand: 100 × 4,30 + 200 × 4,35 = 1 300,00 zł, taxed 19 % = 247,00 zł;
// dividend 10 × 4,35 = 43,50 zł, withheld 1,5 × 4,35 = 6,525 zł, top-up
// 43,50 × 19 % − 6,525 = 1,74 zł; together 248,74 zł. The profit in EUR is
// 300 + 10 − 1,5 = 308,50.
const Cells kYear2024 = {
    u"2024",     u"1\u00A0300,00 zł", u"—",       u"1\u00A0300,00 zł", u"247,00 zł",
    u"43,50 zł", u"6,53 zł",          u"1,74 zł", u"248,74 zł",        u""};

TEST(TaxInPlnView, TheYearsInPlnAndAYearWithoutARateDashedWithItsReason) {
  const TableRows rows = buildTaxRows(reportOf(eurAccount(), 0), u"EUR");
  ASSERT_GE(rowCount(rows), 3u);
  EXPECT_EQ(rowCells(rows, 0), kYear2024);
  EXPECT_EQ(rowCells(rows, 1), (Cells{u"2025", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u"—",
                                      u"brak kursu NBP z 2025-01-10"}));
  EXPECT_EQ(rowKind(rows, 1), RowKind::Plain);
  // A sum without 2025 would be no estimate of what is owed.
  EXPECT_EQ(rowCells(rows, 2), (Cells{u"SUMA", u"", u"", u"", u"—", u"", u"", u"—", u"—", u""}));
}

TEST(TaxInPlnView, TheSummaryAndTheStatusLineShowTheEstimateOnlyWhenEveryYearHasOne) {
  Statement statement = eurAccount();
  const AccountRates received = ratesIn(RatesPhase::Received, rates2024());
  const std::u16string ratesNote = ratesStatusText(received, u"EUR");
  const Report whole = reportOf(statement, 0);
  EXPECT_EQ(rowCells(buildSummaryRows(whole, u"EUR"), 18),
            (Cells{u"Łącznie podatek należny", u"—"}));
  EXPECT_NE(statusText(whole, statement, {}, ratesNote)
                .find(u"Podatek: —   |   Kursy NBP EUR: 2024-02-29 – 2024-11-12 (online)"),
            std::u16string::npos);
  // 2024 alone is estimated whole: in PLN, while the other money stays in EUR.
  const Report year = reportOf(statement, 2024);
  const TableRows summary = buildSummaryRows(year, u"EUR");
  EXPECT_EQ(rowCells(summary, 8), (Cells{u"P/L zamkniętych pozycji (net)", u"300,00 EUR"}));
  EXPECT_EQ(rowCells(summary, 16), (Cells{u"Belka 19% (łącznie)", u"247,00 zł"}));
  EXPECT_EQ(rowCells(summary, 18), (Cells{u"Łącznie podatek należny", u"248,74 zł"}));
  EXPECT_EQ(rowCells(buildTaxRows(year, u"EUR"), 0), kYear2024);
  EXPECT_EQ(statusText(year, statement, {}, ratesNote),
            u"Transakcji: 2   |   Saldo: 1\u00A0000,00 EUR   |   Symboli: 1   |   XIRR: —   |   "
            u"Zysk netto: 308,50 EUR   |   Podatek: 248,74 zł   |   Kursy NBP EUR: 2024-02-29 – "
            u"2024-11-12 (online)");
}

TEST(TaxInPlnView, TheLineAboveTheTableSaysHowAndWhenLossesAreNotCarried) {
  const std::u16string how =
      u"Kwoty przeliczone na PLN po średnim kursie NBP (tabela A) z ostatniego dnia roboczego "
      u"przed datą każdej operacji.";
  EXPECT_EQ(taxNoteText(reportOf(eurAccount(), 2024).tax), how);
  const std::u16string whole = taxNoteText(reportOf(eurAccount(), 0).tax);
  EXPECT_EQ(whole.substr(0, how.size()), how);
  EXPECT_NE(whole.find(u"nie są przenoszone"), std::u16string::npos);
  Report notConverted;
  computeReport(eurAccount(), 0, u"", 0, notConverted);
  EXPECT_EQ(taxNoteText(notConverted.tax), u"");
}

TEST(TaxInPlnView, RatesStatusText) {
  const struct {
    RatesPhase phase;
    bool someRates;
    NbpRatesState state;
    std::u16string_view currency;
    std::u16string_view text;
  } cases[] = {
      {RatesPhase::NotNeeded, false, NbpRatesState::Offline, u"PLN", u""},
      {RatesPhase::Fetching, false, NbpRatesState::Offline, u"EUR", u"Kursy NBP: pobieranie…"},
      {RatesPhase::Received, true, NbpRatesState::Online, u"EUR",
       u"Kursy NBP EUR: 2024-02-29 – 2024-11-12 (online)"},
      {RatesPhase::Received, true, NbpRatesState::FromCache, u"EUR",
       u"Kursy NBP EUR: 2024-02-29 – 2024-11-12 (z pamięci)"},
      {RatesPhase::Received, false, NbpRatesState::Offline, u"EUR",
       u"Kursy NBP EUR: brak (offline)"},
      {RatesPhase::Unsupported, false, NbpRatesState::Offline, u"ARS",
       u"Kursy NBP waluty ARS są publikowane tylko raz w tygodniu (tabela B); szacunek podatku "
       u"ich nie obsługuje."},
  };
  for (const auto& c : cases) {
    const AccountRates rates = ratesIn(c.phase, c.someRates ? rates2024() : RateTable{}, c.state);
    EXPECT_EQ(ratesStatusText(rates, c.currency), c.text);
  }
}

TEST(TaxInPlnView, WhichAccountsFetchAndWhatTheEstimateConvertsWith) {
  Statement statement = eurAccount();
  const struct {
    std::u16string currency;
    bool withAmounts;
    RatesPhase phase;
  } cases[] = {
      {u"EUR", true, RatesPhase::Fetching},   {u"USD", true, RatesPhase::Fetching},
      {u"EUR", false, RatesPhase::NotNeeded}, {u"PLN", true, RatesPhase::NotNeeded},
      {u"", true, RatesPhase::NotNeeded},     {u"ARS", true, RatesPhase::Unsupported},
  };
  for (const auto& c : cases) {
    Statement s = statement;
    s.currency = c.currency;
    if (!c.withAmounts) s.closedPositions.clear(), s.cashOperations.resize(1);
    EXPECT_EQ(ratesPhaseAfterLoad(s), c.phase) << std::string(c.currency.begin(), c.currency.end());
  }
  const AccountRates fetching = ratesIn(RatesPhase::Fetching);
  const NbpRates answer = ratesIn(RatesPhase::Received).rates;
  EXPECT_EQ(ratesForTax(fetching), nullptr);
  EXPECT_TRUE(ratesAnswerTaken(fetching, u"EUR", answer));
  EXPECT_FALSE(ratesAnswerTaken(fetching, u"USD", answer));  // another account loaded since
  const AccountRates received = ratesIn(RatesPhase::Received, rates2024());
  EXPECT_FALSE(ratesAnswerTaken(received, u"EUR", answer));
  ASSERT_NE(ratesForTax(received), nullptr);
  EXPECT_EQ(ratesForTax(received)->days.size(), 5u);
  EXPECT_EQ(ratesForTax(ratesIn(RatesPhase::Received, {}, NbpRatesState::Offline)), nullptr);
}

}  // namespace
