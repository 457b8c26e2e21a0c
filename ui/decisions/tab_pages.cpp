// The tab-to-page and export-table rules.
#include "ui/decisions/tab_pages.h"

// Ties tab indexes to pages, export tables and file names. Pages are matched to tabs by the
// numeric order of the Page enumerators, while the export rule spells out the same indexes by
// hand. A tab added or moved therefore means changing the enum, kTabCount, the titles and the
// numbers in exportTableOfTab together.
std::u16string_view tabTitle(Page page) {
  switch (page) {
    case Page::Summary: return u"Podsumowanie";
    case Page::Symbols: return u"Symbole";
    case Page::Trades: return u"Transakcje";
    case Page::CashFlows: return u"Przepływy gotówki";
    case Page::Tax: return u"Podatek PL";
    case Page::Chart: return u"Wykres";
    case Page::OpenPositions: return u"Otwarte pozycje";
  }
  return {};
}

std::optional<Page> pageOfTab(int tab) {
  if (tab < 0 || tab >= kTabCount) return std::nullopt;
  // The cast relies on the enumerators running from 0 without gaps in tab order; the range check
  // above keeps out values that name no page.
  return static_cast<Page>(tab);
}

// An empty optional equals no page, so with index -1 every page is hidden.
bool isPageShown(Page page, int currentTab) { return pageOfTab(currentTab) == page; }

bool pageTakesFocus(bool focusOnTabStrip) { return !focusOnTabStrip; }

std::optional<TableId> exportTableOfTab(int currentTab) {
  switch (currentTab) {
    case 1: return TableId::Symbols;
    case 2: return TableId::Trades;
    case 3: return TableId::CashFlows;
    case 4: return TableId::Tax;
    case 5: return std::nullopt;
    case 6: return TableId::OpenPositions;
    default: return TableId::Summary;
  }
}

std::u16string suggestedExportName(TableId table, std::int32_t year) {
  std::u16string name;
  switch (table) {
    case TableId::Summary: name = u"podsumowanie"; break;
    case TableId::Symbols: name = u"symbole"; break;
    case TableId::Trades: name = u"transakcje"; break;
    case TableId::CashFlows: name = u"przeplywy-gotowki"; break;
    case TableId::Tax: name = u"podatek-pl"; break;
    case TableId::DividendCountries: name = u"dywidendy-wg-krajow"; break;
    // Returns at once to bypass the year suffix that the other names get below.
    case TableId::OpenPositions: return u"otwarte-pozycje.csv";
  }
  if (year >= 1) {
    name += u'-';
    // The digits are plain ASCII, so widening each char gives the right UTF-16 unit: 2024 turns
    // "symbole" into "symbole-2024".
    for (const char c : std::to_string(year)) name.push_back(static_cast<char16_t>(c));
  }
  return name + u".csv";
}
