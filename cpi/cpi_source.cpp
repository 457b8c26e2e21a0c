// The four source labels of the chart's info line.
#include "cpi/cpi_source.h"

#include "cpi/cpi_table.h"

namespace {

std::u16string decimal(std::int32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string cpiSourceLabel(CpiSource source, std::int32_t largestYear) {
  switch (source) {
    case CpiSource::FreshCache: return u"cache GUS " + decimal(largestYear);
    case CpiSource::Web: return u"GUS BDL " + decimal(largestYear) + u" (online)";
    case CpiSource::StaleCache: return u"cache GUS " + decimal(largestYear) + u" (przestarzały)";
    case CpiSource::BuiltIn: break;
  }
  return u"wbudowana " + decimal(kBuiltInCpiLastYear);
}
