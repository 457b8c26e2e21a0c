// The four source labels of the chart's info line.
#include "cpi/cpi_source.h"

#include "cpi/cpi_table.h"
#include "text/decimal_text.h"

// Turns an update's source into its info-line label, returning from inside the switch for each
// source that brought figures.
std::u16string cpiSourceLabel(CpiSource source, std::int32_t largestYear) {
  switch (source) {
    case CpiSource::FreshCache: return u"cache GUS " + decimalText(largestYear);
    case CpiSource::Web: return u"GUS BDL " + decimalText(largestYear) + u" (online)";
    case CpiSource::StaleCache:
      return u"cache GUS " + decimalText(largestYear) + u" (przestarzały)";
    // Falls to the return below, which names 2025 whatever largestYear holds.
    case CpiSource::BuiltIn: break;
  }
  return u"wbudowana " + decimalText(kBuiltInCpiLastYear);
}
