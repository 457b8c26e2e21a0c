// The report file's name and the open offer of the status line.
#include "ui/decisions/report_offer.h"

#include "text/decimal_text.h"
#include "ui/decisions/status_text.h"

// Names the report file and ties the offer to open it to the exact status text shown with it.
// Because the offer stands only while the status line still equals that text, any other message
// ends it without an explicit cancel.
std::u16string suggestedReportName(std::int32_t year) {
  if (year < 1) return u"raport.html";
  return u"raport-" + decimalText(year) + u".html";
}

std::u16string reportSavedStatusText(std::u16string_view path) {
  std::u16string text = u"Zapisano raport: ";
  text += fileNameOfPath(path);
  text += u" \u2014 Enter otwiera go w przegl\u0105darce";
  return text;
}

ReportOffer reportOfferFor(std::u16string_view path) {
  return {std::u16string(path), reportSavedStatusText(path)};
}

bool reportOfferStands(const ReportOffer& offer, std::u16string_view shownStatus) {
  // The path test comes first because a default offer has an empty text, which would match an
  // empty status line.
  return !offer.path.empty() && shownStatus == offer.statusText;
}
