// What the dialog decides about the files it saves besides the CSV export: the chart's menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/decisions/chart_menu.h"

namespace {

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

}  // namespace
