// Status texts of a load in progress and of a failed one.
#include "ui/load_status.h"

#include "text/decimal_text.h"

// Builds the status texts for a running and a failed load, with percentages clamped: -5 shows as 0
// and 130 as 100.
std::u16string loadingStatusText(int percent) {
  const int shown = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  std::u16string text = u"Wczytywanie\u2026 ";
  appendDecimal(text, shown);
  text += u" %";
  return text;
}

std::u16string failedLoadStatusText(std::u16string_view error, std::u16string_view path) {
  std::u16string text(error);
  text += u" (";
  text += fileNameOfPath(path);
  text += u')';
  return text;
}

// Without a separator the whole path is returned; "C:a.csv" gives "a.csv", and a trailing
// separator gives an empty name.
std::u16string_view fileNameOfPath(std::u16string_view path) {
  const std::size_t last = path.find_last_of(u"\\/:");
  return last == std::u16string_view::npos ? path : path.substr(last + 1);
}
