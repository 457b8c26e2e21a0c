// The texts that explain the figures, one table of them for the tooltips and the guide alike.
#include "ui/tables/figure_tips.h"

#include <array>

#include "ui/tables/table_builders.h"

namespace {

// Holds the Polish explanations as fixed tables of name and text, and finds them by the label or
// title shown on screen. The public functions first pick a table, then tipNamed compares names
// character for character, so a label reworded elsewhere has to be reworded here as well or it
// silently loses its tip. Two kinds of summary label vary or are kept elsewhere and are mapped to
// fixed names first. kGroups lists the same tables under headings, so both uses draw on one set of
// texts.
constexpr std::u16string_view kYearRowName = u"Rok  (liczba transakcji)";
// Not the row's real label: summaryRowTip translates kForeignCurrencyTaxNote to this name. The
// table entry and the lookup must both use this constant to meet.
constexpr std::u16string_view kForeignNoteName = u"Szacunek podatku wymaga kwot w PLN…";

// The texts fix how the figures relate. With a portfolio value of 12 000, net deposits of 10 000,
// closed positions at 1 500, dividends of 100 and interest of 50, the estimated open result is 12
// 000 - 10 000 - 1 500 - 100 - 50 = 350, and the total profit is 1 500 + 350 + 100 + 50 = 2 000,
// the value minus the net deposits. A change to one calculation may therefore need several of
// these texts changed.
constexpr FigureTip kSummaryRows[] = {
    {u"Daty", u"Okres, który obejmuje raport: od pierwszej do ostatniej zamkniętej transakcji."},
    {u"Pierwsza transakcja", u"Data zamknięcia najwcześniejszej transakcji w raporcie."},
    {u"Ostatnia transakcja", u"Data zamknięcia najpóźniejszej transakcji w raporcie."},
    {u"Przepływy gotówki", u"Pieniądze wpłacone na rachunek i z niego wypłacone."},
    {u"Łącznie wpłacono", u"Suma wszystkich wpłat (deposit) z arkusza operacji gotówkowych."},
    {u"Łącznie wypłacono", u"Suma wszystkich wypłat (withdrawal), podana jako kwota dodatnia."},
    {u"Netto zainwestowano",
     u"Wpłaty minus wypłaty: ile własnych pieniędzy netto włożono w rachunek."},
    {u"Wyniki", u"Na czym rachunek zarobił lub stracił, w rozbiciu na źródła."},
    {u"P/L zamkniętych pozycji (net)",
     u"Wynik zamkniętych pozycji po prowizjach i swapach: suma kolumny „Net P/L” z zakładki "
     u"„Transakcje”."},
    {u"P/L otwartych pozycji (szac.)",
     u"Szacunek wyniku pozycji jeszcze otwartych: wartość portfela minus wpłaty netto, minus wynik "
     u"zamkniętych pozycji, dywidendy i odsetki. Zależy od wpisanej wartości portfela."},
    {kExportOpenPnlLabel,
     u"Wynik otwartych pozycji tak, jak podaje go eksport: suma kolumny „P/L brutto” arkusza "
     u"otwartych pozycji, bez szacowania. Różnica względem „(szac.)” pokazuje, jak bardzo "
     u"wpisana wartość portfela odbiega od wyceny brokera."},
    {u"Dywidendy (net)", u"Dywidendy otrzymane po potrąceniu podatku pobranego u źródła."},
    {u"Odsetki od środków (net)",
     u"Odsetki od wolnych środków na rachunku po potrąceniu pobranego od nich podatku."},
    {u"Łączny zysk",
     u"Suma wyniku zamkniętych i otwartych (szac.) pozycji, dywidend netto i odsetek netto."},
    {u"Stopy zwrotu", u"Jak szybko rosły pieniądze, z uwzględnieniem terminów wpłat i wypłat."},
    {u"XIRR (annualizowana stopa zwrotu)",
     u"Roczna stopa zwrotu ważona pieniądzem: stopa, przy której wpłaty, wypłaty i obecna wartość "
     u"portfela, każda w swoim dniu, dają razem zero. Pozwala porównać wynik z lokatą lub "
     u"inflacją."},
    {u"Szacunek podatkowy", u"Przybliżony polski podatek od zysków kapitałowych, w PLN."},
    {u"Belka 19% (łącznie)",
     u"19% podstawy opodatkowania zysków z transakcji, po odliczeniu strat z lat poprzednich: "
     u"suma kolumny „Belka 19%” z zakładki „Podatek PL”."},
    {u"Dopłata podatku dyw. (łącznie)",
     u"Ile podatku od dywidend trzeba dopłacić w Polsce: 19% dywidend brutto minus podatek "
     u"pobrany za granicą, nie mniej niż zero, zsumowane po latach."},
    {u"Łącznie podatek należny", u"Belka od transakcji plus dopłata podatku od dywidend."},
    {kForeignNoteName,
     u"Rachunek nie jest prowadzony w PLN, więc program nie podaje kwot podatku: przeliczenie "
     u"wymaga kursów NBP z dni poszczególnych transakcji."},
    {u"Roczne P/L (net)", u"Wynik zamkniętych pozycji (net) w każdym roku osobno."},
    {kYearRowName,
     u"Wynik netto pozycji zamkniętych w tym roku i ich liczba; lata bez transakcji są pominięte."},
};

// The first text sends the reader to the row tips, so it holds only while the rows get theirs from
// summaryRowTip.
constexpr FigureTip kSummaryColumns[] = {
    {u"Opis", u"Nazwa wielkości; najedź na wiersz, aby zobaczyć, co oznacza i jak jest liczona."},
    {u"Wartość", u"Wartość wielkości w walucie rachunku; „—” oznacza brak danych."},
};

// Costs carry their sign and are added, not subtracted: a gross result of 100 with commissions of
// -5 and swap of -2 is 93 net, and 103 in the last column with dividends of 10. That column is
// described as sorted by size alone, so -500 ranks as larger than 300.
constexpr FigureTip kSymbolColumns[] = {
    {u"Symbol", u"Instrument, którego dotyczą transakcje i dywidendy."},
    {u"Transakcje", u"Liczba zamkniętych pozycji na tym instrumencie."},
    {u"Gross P/L", u"Wynik zamkniętych pozycji przed prowizjami i swapami."},
    {u"Prowizje", u"Suma prowizji pobranych przy tych pozycjach (liczby ujemne to koszt)."},
    {u"Swap", u"Suma punktów swapowych, czyli opłat lub dopłat za utrzymanie pozycji przez noc."},
    {u"Net P/L", u"Wynik po kosztach: Gross P/L plus prowizje i swap."},
    {u"Dywidendy", u"Dywidendy z tego instrumentu po potrąceniu podatku u źródła."},
    {u"Razem",
     u"Net P/L plus dywidendy: cały wynik instrumentu. Sortuje się według wielkości, bez względu "
     u"na znak."},
};

// Titles such as "Swap" and "Gross P/L" also occur in other tables with other wording, which is
// why a lookup needs the table as well as the title.
constexpr FigureTip kTradeColumns[] = {
    {u"Data zamknięcia",
     u"Dzień, w którym pozycja została zamknięta; jej wynik należy do tego roku."},
    {u"Symbol", u"Instrument zamkniętej pozycji."},
    {u"Typ", u"Kierunek pozycji z eksportu: BUY (kupno) lub SELL (sprzedaż, krótka pozycja)."},
    {u"Gross P/L", u"Wynik pozycji przed prowizją i swapem."},
    {u"Prowizja", u"Prowizja pobrana przy otwarciu i zamknięciu pozycji."},
    {u"Swap", u"Opłata lub dopłata za utrzymanie pozycji przez noc."},
    {u"Net P/L", u"Wynik po kosztach: Gross P/L plus prowizja i swap."},
};

// "Typ" is the kind of cash operation here, but the direction of a position in the trades and open
// positions tables.
constexpr FigureTip kCashColumns[] = {
    {u"Data", u"Dzień operacji gotówkowej."},
    {u"Typ",
     u"Rodzaj operacji z eksportu: wpłata, wypłata, dywidenda, podatek od dywidendy, odsetki, "
     u"podatek od odsetek i inne."},
    {u"Symbol", u"Instrument, którego dotyczy operacja (dywidenda, podatek); puste przy wpłatach."},
    {u"Kwota",
     u"Kwota operacji w walucie rachunku: dodatnia wpływa na rachunek, ujemna z niego wychodzi."},
};

// Worked by these texts: a profit of 10 000 and an earlier loss of 4 000 allow at most 2 000 off
// in one year, so the base is 8 000 and the tax 1 520. The dividend top-up is floored at zero per
// country before summing: 100 gross with 26 withheld gives 0, 100 with 15 withheld gives 4,
// together 4. Excess tax in one country does not lower the top-up of another.
constexpr FigureTip kTaxColumns[] = {
    {u"Rok", u"Rok podatkowy: rok zamknięcia pozycji i otrzymania dywidend."},
    {u"P/L pozycji", u"Wynik netto pozycji zamkniętych w tym roku."},
    {u"Straty odlicz.",
     u"Straty z lat poprzednich odliczone w tym roku: każdą można odliczać przez pięć kolejnych "
     u"lat, najwyżej 50% jej kwoty w jednym roku, od najstarszej."},
    {u"Podstawa", u"Podstawa opodatkowania: wynik minus odliczone straty, nie mniej niż zero."},
    {u"Belka 19%", u"Podatek od zysków z transakcji: 19% podstawy."},
    {u"Dyw. brutto", u"Dywidendy otrzymane w roku, przed podatkiem."},
    {u"Potrącono", u"Podatek od dywidend pobrany u źródła, za granicą."},
    {u"Dopłata dyw.",
     u"Dopłata podatku od dywidend w Polsce: suma dopłat z krajów, w każdym 19% dywidend brutto "
     u"minus to, co tam potrącono, nie mniej niż zero."},
    {u"Łącznie", u"Podatek należny za rok: Belka 19% plus dopłata od dywidend."},
};

// The titles must equal those of dividendCountryColumns. For 100 gross with 26 withheld the texts
// give a rate of 26 %, a credit capped at 19, a top-up of 0 and a note on the excess.
constexpr FigureTip kDividendCountryColumns[] = {
    {u"Rok", u"Rok wypłaty dywidendy."},
    {u"Kraj", u"Kraj spółki wypłacającej dywidendę, wg końcówki symbolu po ostatniej kropce "
              u"(.US – USA, .DE – Niemcy); „inny”, gdy końcówka nie wskazuje kraju."},
    {u"Dyw. brutto", u"Dywidendy z tego kraju otrzymane w roku, przed podatkiem."},
    {u"Potrącono", u"Podatek pobrany od tych dywidend u źródła, w tym kraju."},
    {u"Stawka", u"Jaką część dywidend brutto pobrano u źródła: potrącono ÷ dyw. brutto."},
    {u"Odliczenie w PL",
     u"Część podatku pobranego za granicą, którą odlicza się w Polsce: najwyżej 19% dywidend "
     u"brutto z tego kraju."},
    {u"Dopłata PL",
     u"Dopłata podatku w Polsce od dywidend z tego kraju: 19% dywidend brutto minus to, co "
     u"potrącono, nie mniej niż zero. Suma dopłat roku to „Dopłata dyw.” w tabeli lat."},
    {u"Uwagi",
     u"Gdy pobrano więcej niż 19% (lub w USA więcej niż 15%): nadwyżki nie odlicza się w "
     u"Polsce, można ją odzyskać w kraju źródła."},
};

// Prices are in the instrument's currency but the purchase value is in the account's, so 10 shares
// opened at 50 USD need not show 500 as purchase value in a EUR account.
constexpr FigureTip kOpenPositionColumns[] = {
    {u"Symbol", u"Instrument otwartej pozycji z arkusza otwartych pozycji eksportu."},
    {u"Typ", u"Kierunek pozycji: BUY (kupno) lub SELL (krótka sprzedaż)."},
    {u"Wolumen", u"Wielkość pozycji: liczba akcji lub lotów."},
    {u"Otwarcie", u"Dzień otwarcia pozycji."},
    {u"Cena otwarcia", u"Cena, po której pozycję otwarto, w walucie instrumentu."},
    {u"Cena rynkowa", u"Cena instrumentu w dniu eksportu, w walucie instrumentu."},
    {u"Wartość zakupu", u"Ile kosztowało otwarcie pozycji, w walucie rachunku, wg eksportu."},
    {u"Wartość rynkowa", u"Wolumen razy cena rynkowa: ile pozycja jest warta w dniu eksportu."},
    {u"Prowizja", u"Prowizja pobrana przy otwarciu pozycji."},
    {u"Swap", u"Suma swapów naliczonych od otwarcia pozycji."},
    {u"P/L brutto", u"Wynik pozycji wg eksportu: o ile zmieniła się jej wartość od otwarcia."},
};

// Found by position, not by name: entry 0 explains the first line of the box and entry 1 the
// second, so their order matters. With an XIRR of 10 % and average inflation of 4 %, the real rate
// is 1.10 / 1.04 - 1, about 5.77 %, while the alpha is 6 percentage points.
constexpr FigureTip kChartLines[] = {
    {u"XIRR, Realna stopa, Alfa vs CPI, Śr. CPI, Źródło CPI",
     u"XIRR: roczna stopa zwrotu ważona pieniądzem. Realna stopa: XIRR ponad inflację, "
     u"(1 + XIRR) / (1 + Śr. CPI) − 1. Alfa vs CPI: XIRR minus Śr. CPI, w punktach procentowych. "
     u"Śr. CPI: średnia geometryczna rocznej inflacji w latach wykresu. Źródło CPI: skąd pochodzą "
     u"dane o "
     u"inflacji (GUS, zapisana kopia lub tabela wbudowana)."},
    {u"Zysk łączny, Wkład netto, Powyżej/Poniżej inflacji",
     u"Zysk łączny: jak „Łączny zysk” w „Podsumowaniu”. Wkład netto: wpłaty minus wypłaty. "
     u"Powyżej (Poniżej) inflacji: o ile zysk na końcu wykresu przewyższa zysk, który dałyby "
     u"same wpłaty netto rosnące w tempie inflacji (lub ile mu brakuje)."},
};

// One entry covers the entire line, and statusLineTip reads only entry 0; a second entry would
// reach the groups but not that function.
constexpr FigureTip kStatusLine[] = {
    {u"Transakcji, Saldo, Symboli, XIRR, Zysk netto, Podatek",
     u"Transakcji: liczba zamkniętych pozycji. Saldo: saldo gotówki z nagłówka eksportu "
     u"(Balance). Symboli: liczba instrumentów. XIRR, Zysk netto i Podatek: jak w "
     u"„Podsumowaniu”. Kursy NBP (rachunek w walucie obcej): zakres i źródło kursów, po "
     u"których podatek jest przeliczony na PLN."},
};

// The order here is the order in which the groups are handed out. The size is spelled out, so
// adding a group means raising it too; a number larger than the list would leave empty groups at
// the end.
constexpr std::array<FigureTipGroup, 10> kGroups = {{
    {u"Podsumowanie: wiersze", kSummaryRows},
    {u"Podsumowanie: kolumny", kSummaryColumns},
    {u"Symbole", kSymbolColumns},
    {u"Transakcje", kTradeColumns},
    {u"Przepływy gotówki", kCashColumns},
    {u"Podatek PL", kTaxColumns},
    {u"Podatek PL: dywidendy wg kraju", kDividendCountryColumns},
    {u"Otwarte pozycje", kOpenPositionColumns},
    {u"Wykres: ramka z wynikami", kChartLines},
    {u"Pasek stanu", kStatusLine},
}};

// Returns the first exact match, so a repeated name within one table would hide the later text.
// Case and spacing count.
std::u16string_view tipNamed(std::span<const FigureTip> tips, std::u16string_view name) {
  for (const FigureTip& tip : tips) {
    if (tip.name == name) return tip.text;
  }
  // An empty view is the answer for "no tip"; callers get no other sign that a name was unknown.
  return {};
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// "2024  (12 transakcji)", as buildSummaryRows writes a year.
bool isYearRowLabel(std::u16string_view label) {
  // Seven characters are the four digits, two spaces and the bracket. The check keeps the indexing
  // below in range and the substr call from throwing on a short label.
  if (label.size() < 7) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!isDigit(label[i])) return false;
  }
  // Both spaces are required: "2024 (12" with a single space is not taken for a year's row and
  // ends in the plain lookup.
  return label.substr(4, 3) == u"  (";
}

std::span<const FigureTip> columnTipsOf(TableId table) {
  // No default branch, so a compiler that warns about unhandled enum values can point here when a
  // table is added.
  switch (table) {
    case TableId::Summary: return kSummaryColumns;
    case TableId::Symbols: return kSymbolColumns;
    case TableId::Trades: return kTradeColumns;
    case TableId::CashFlows: return kCashColumns;
    case TableId::Tax: return kTaxColumns;
    case TableId::OpenPositions: return kOpenPositionColumns;
    case TableId::DividendCountries: return kDividendCountryColumns;
  }
  return {};
}

}  // namespace

// Handles the two labels that are not in the table under their own text, then falls back to an
// exact lookup. The year of a label is not kept: 2023 and 2024 get the same tip.
std::u16string_view summaryRowTip(std::u16string_view label) {
  if (label == kForeignCurrencyTaxNote) return tipNamed(kSummaryRows, kForeignNoteName);
  if (isYearRowLabel(label)) return tipNamed(kSummaryRows, kYearRowName);
  return tipNamed(kSummaryRows, label);
}

std::u16string_view columnTip(TableId table, std::u16string_view title) {
  // Answers for an untitled column before any search, so the result does not depend on the names
  // in the tables.
  if (title.empty()) return {};
  return tipNamed(columnTipsOf(table), title);
}

std::u16string_view chartInfoLineTip(std::size_t line) {
  return line < std::size(kChartLines) ? kChartLines[line].text : std::u16string_view{};
}

std::u16string_view statusLineTip() { return kStatusLine[0].text; }

// The span and the texts it leads to are constants of the program, so a caller may keep them
// without copying.
std::span<const FigureTipGroup> figureTipGroups() { return kGroups; }
