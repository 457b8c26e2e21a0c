// Measures texts with a list's font, each text shape once.
#include "ui/list_views/list_measuring.h"

#include <utility>

#include "text/home_currency.h"
#include "text/wide_view.h"

ListMeasuringDc::ListMeasuringDc(HWND window) : list(window), dc(GetDC(window)) {
  // WM_GETFONT answers null when the control draws in the system font; the DC then keeps its own
  // font and previousFont stays null, so the destructor has nothing to put back.
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
  if (dc != nullptr && font != nullptr) previousFont = SelectObject(dc, font);
}

ListMeasuringDc::~ListMeasuringDc() {
  if (dc == nullptr) return;
  // The list's font has to leave the DC before the release; it belongs to the window and is not
  // deleted here.
  if (previousFont != nullptr) SelectObject(dc, previousFont);
  ReleaseDC(list, dc);
}

int ListMeasuringDc::width(std::u16string_view text) const {
  SIZE size{};
  if (dc == nullptr || text.empty()) return 0;
  GetTextExtentPoint32W(dc, asWide(text), static_cast<int>(text.size()), &size);
  return size.cx;
}

TextMeasure cachedMeasure(const ListMeasuringDc& measuring,
                          std::unordered_map<std::u16string, int>& measured,
                          std::u16string_view currency) {
  // What the list view's own auto-size adds to a text, at the list's DPI.
  const int padding = autoSizePadding(static_cast<int>(GetDpiForWindow(measuring.list)));
  TextMeasure measure;
  // The function holds references to `measuring` and `measured` and a view of `currency`, so all
  // three must outlive the returned TextMeasure.
  measure.textWidth = [&measuring, &measured, currency](std::u16string_view text) {
    std::u16string key = withCurrencyUnit(std::u16string(text), currency);
    if (const auto found = measured.find(key); found != measured.end()) return found->second;
    const int width = measuring.width(key);
    // The key is moved away here, so its width has to be taken before.
    measured.emplace(std::move(key), width);
    return width;
  };
  measure.cellPadding = padding;
  measure.titlePadding = padding;
  return measure;
}
