#pragma once
// "Zapisz raport...": the suggested file name, and the status line's offer to open the saved page.
#include <cstdint>
#include <string>
#include <string_view>

// "raport-2024.html" for a chosen year, "raport.html" for the whole history (year < 1).
std::u16string suggestedReportName(std::int32_t year);

// After a save the status line offers to open the page: Enter opens it, for
// as long as the status line still says so.
struct ReportOffer {
  std::u16string path;        // the saved page; empty when nothing is offered
  std::u16string statusText;  // what the status line said with the offer
};

// "Zapisano raport: NAME — Enter otwiera go w przeglądarce".
std::u16string reportSavedStatusText(std::u16string_view path);

// The offer made for the page saved at `path`.
ReportOffer reportOfferFor(std::u16string_view path);

// Whether Enter opens the page: once anything else writes the status line
// (a recalculation, a load, an export), the offer is gone.
bool reportOfferStands(const ReportOffer& offer, std::u16string_view shownStatus);
