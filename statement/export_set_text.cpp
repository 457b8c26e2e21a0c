// The texts on a set of exports: the owners' warning and the note of differing records.
#include "statement/export_set_text.h"

#include "text/decimal_text.h"

std::u16string differentOwnersWarning(const Portfolio& portfolio) {
  if (portfolio.owners.size() < 2) return {};
  std::u16string text = u"Uwaga: eksporty r\u00F3\u017Cnych os\u00F3b: ";
  for (std::size_t i = 0; i < portfolio.owners.size(); ++i) {
    if (i > 0) text += u", ";
    text += portfolio.owners[i];
  }
  return text + u".";
}

std::u16string differingRecordsNote(const Portfolio& portfolio) {
  if (portfolio.differing == 0) return {};
  std::u16string text = u"Rekordy o tym samym numerze r\u00F3\u017Cni\u0142y si\u0119 w eksportach: ";
  appendDecimal(text, static_cast<std::int64_t>(portfolio.differing));
  return text + u" (licz\u0105 si\u0119 nowsze).";
}
