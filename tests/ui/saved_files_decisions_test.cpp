// What the dialog decides about the files it saves besides the CSV export: the chart's menu, the
// report's name, its keys and the status line's offer to open it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/decisions/chart_menu.h"
#include "ui/decisions/dialog_keys.h"
#include "ui/decisions/report_offer.h"

namespace {

// Checks, on plain values, what follows a save of the chart or the report: the menu items, the
// status text, the suggested file names and the meaning of a key press. reportOfferFor turns a
// saved path into the path to open and the text that announces it. That text doubles as the state
// of the offer: reportOfferStands holds only while the status line still shows it. dialogKeyAction
// takes such an outcome as a flag of KeyPlace and decides from it whether Enter opens the page.
TEST(ChartMenu, BothItemsWorkOnlyOnceAnAccountIsCharted) {
  for (const bool hasData : {false, true}) {
    const std::vector<ChartMenuItem> items = chartMenuItems(hasData);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, u"Kopiuj wykres");
    EXPECT_EQ(items[0].command, ChartMenuCommand::CopyChart);
    EXPECT_EQ(items[1].text, u"Zapisz wykres jako PNG...");
    EXPECT_EQ(items[1].command, ChartMenuCommand::SavePng);
    for (const ChartMenuItem& item : items) EXPECT_EQ(item.enabled, hasData);
  }
}

TEST(ChartMenu, TheSavedStatusNamesTheFileOnly) {
  EXPECT_EQ(chartSavedStatusText(u"C:\\Dokumenty\\wykresy\\konto.png"),
            u"Zapisano wykres: konto.png");
  EXPECT_EQ(kSuggestedChartName, u"wykres.png");
}

TEST(ReportFile, TheSuggestedNameCarriesTheChosenYear) {
  EXPECT_EQ(suggestedReportName(2024), u"raport-2024.html");
  // Zero and negative years stand for no single year, so the name drops the year and its dash.
  EXPECT_EQ(suggestedReportName(0), u"raport.html");
  EXPECT_EQ(suggestedReportName(-1), u"raport.html");
}

TEST(ReportOffer, EnterOpensThePageOnlyWhileTheStatusLineOffersIt) {
  const ReportOffer offer = reportOfferFor(u"C:\\Raporty\\raport-2024.html");
  EXPECT_EQ(offer.path, u"C:\\Raporty\\raport-2024.html");
  EXPECT_EQ(offer.statusText,
            u"Zapisano raport: raport-2024.html \u2014 Enter otwiera go w przegl\u0105darce");
  // The last case is the subtle one: an empty offer and an empty line hold equal texts, so
  // comparing the texts alone would wrongly report an offer.
  const struct {
    ReportOffer offer;
    std::u16string shown;
    bool stands;
  } cases[] = {
      {offer, offer.statusText, true},
      {offer, u"Transakcji: 260", false},  // a recalculation wrote the figures
      {offer, u"", false},
      {ReportOffer{}, u"", false},  // nothing saved: an empty status line offers nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reportOfferStands(c.offer, c.shown), c.stands) << c.shown.size();
  }
}

TEST(ReportKeys, CtrlPSavesAndEnterOpensWhileOffered) {
  constexpr unsigned kReturn = 0x0D;
  // The steps below share this one place and build on each other: reportAvailable stays false once
  // cleared, and Enter still opens the report saved before.
  KeyPlace place;
  EXPECT_EQ(dialogKeyAction({'P', true, false, false}, place), DialogKeyAction::SaveReport);
  place.reportAvailable = false;  // a load or an export runs
  EXPECT_EQ(dialogKeyAction({'P', true, false, false}, place), DialogKeyAction::None);
  EXPECT_EQ(dialogKeyAction({kReturn, false, false, false}, place), DialogKeyAction::None);
  place.reportOfferStands = true;
  EXPECT_EQ(dialogKeyAction({kReturn, false, false, false}, place),
            DialogKeyAction::OpenSavedReport);
  place.inTable = true;
  EXPECT_EQ(dialogKeyAction({kReturn, false, false, false}, place),
            DialogKeyAction::OpenSavedReport);
  // Only the third flag of the key differs from the press above, and that is enough to refuse the
  // offer.
  EXPECT_EQ(dialogKeyAction({kReturn, false, true, false}, place), DialogKeyAction::None);
  place.comboDroppedDown = true;  // Enter picks the year there
  EXPECT_EQ(dialogKeyAction({kReturn, false, false, false}, place), DialogKeyAction::None);
}

}  // namespace
