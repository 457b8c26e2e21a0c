#pragma once
// The chart's context menu: its items, and whether they can work.
#include <string>
#include <string_view>
#include <vector>

enum class ChartMenuCommand {
  CopyChart = 1,  // the picture on the clipboard
  SavePng = 2,
};

struct ChartMenuItem {
  std::u16string_view text;
  ChartMenuCommand command;
  bool enabled = true;
};

// Both items; greyed while the chart shows no account, as there is no chart to
// keep then, only the invitation to load a file.
std::vector<ChartMenuItem> chartMenuItems(bool chartHasData);

// The name the save dialog offers for the chart's picture.
inline constexpr std::u16string_view kSuggestedChartName = u"wykres.png";

// The status line after the chart went to the clipboard.
inline constexpr std::u16string_view kChartCopiedStatusText = u"Wykres skopiowany do schowka";

// The status line after the picture was written: "Zapisano wykres: NAME".
std::u16string chartSavedStatusText(std::u16string_view path);
