// The items of the chart's context menu.
#include "ui/decisions/chart_menu.h"

#include "ui/decisions/status_text.h"

std::vector<ChartMenuItem> chartMenuItems(bool chartHasData) {
  // Both items come back even when the flag is false, so the caller has to apply `enabled` itself
  // when it builds the menu.
  return {
      {u"Kopiuj wykres", ChartMenuCommand::CopyChart, chartHasData},
      {u"Zapisz wykres jako PNG...", ChartMenuCommand::SavePng, chartHasData},
  };
}

std::u16string chartSavedStatusText(std::u16string_view path) {
  std::u16string text = u"Zapisano wykres: ";
  text += fileNameOfPath(path);
  return text;
}
