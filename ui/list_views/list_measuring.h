#pragma once
// Text widths in a list's own font: the measuring context and the widths kept per load.
#include <windows.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/tables/column_widths.h"

// The list's font selected into a screen DC for measuring; put back and
// released when it goes.
struct ListMeasuringDc {
  HWND list = nullptr;
  HDC dc = nullptr;
  HGDIOBJ previousFont = nullptr;

  explicit ListMeasuringDc(HWND window);
  ~ListMeasuringDc();
  ListMeasuringDc(const ListMeasuringDc&) = delete;
  ListMeasuringDc& operator=(const ListMeasuringDc&) = delete;

  int width(std::u16string_view text) const;
};

// Texts measured in the lists' font, each shape once per load: the six lists
// share one font. The widths are gathered from texts in "zł"; for an account
// in another currency each is measured as the list shows it, with the code.
TextMeasure cachedMeasure(const ListMeasuringDc& measuring,
                          std::unordered_map<std::u16string, int>& measured,
                          std::u16string_view currency);
