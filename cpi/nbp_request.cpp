// The request path of one range and the plan of ranges that completes the cache for an account.
#include "cpi/nbp_request.h"

#include "cpi/nbp_date.h"
#include "text/ascii_case.h"

namespace {

// Works out which days of rates an account still lacks and builds the request path for each range.
// planNbpRequests compares the needed days with the cached ones and has piecesOf cut the gaps to
// the size one request may have. The order of the plan matters: the ranges are asked for and
// joined one after another, and a failure ends the run, so each must adjoin what the table already
// covers.
void appendIsoDate(std::u16string& out, CalendarDate date) {
  for (const char c : isoDateText(date)) out += static_cast<char16_t>(c);
}

bool isAfter(CalendarDate a, CalendarDate b) { return isBefore(b, a); }

// [from, to] in pieces of at most kMaxNbpRequestDays, in date order.
std::vector<DateRange> piecesOf(DateRange range) {
  std::vector<DateRange> pieces;
  CalendarDate from = range.from;
  while (!isAfter(from, range.to)) {
    // Both ends of a range are included, hence the minus one: a limit of 10 days starting on the
    // 1st ends on the 10th.
    CalendarDate to = addDays(from, kMaxNbpRequestDays - 1);
    // Year 0 is how addDays reports a day outside the calendar; the range's own end then closes
    // the piece.
    if (to.year == 0 || isAfter(to, range.to)) to = range.to;
    pieces.push_back({from, to});
    from = addDays(to, 1);
    if (from.year == 0) break;  // past the calendar's last day
  }
  return pieces;
}

void appendPieces(std::vector<DateRange>& plan, const std::vector<DateRange>& pieces) {
  plan.insert(plan.end(), pieces.begin(), pieces.end());
}

}  // namespace

CpiEndpoint nbpEndpointFromSetting(std::u16string_view setting) {
  return webEndpointFromSetting(setting, kDefaultNbpHost);
}

std::u16string nbpRequestPath(std::u16string_view code, DateRange range) {
  std::u16string path = u"/api/exchangerates/rates/a/";
  for (const char16_t c : code) path += foldAscii(c);
  path += u'/';
  appendIsoDate(path, range.from);
  path += u'/';
  appendIsoDate(path, range.to);
  path += u"/?format=json";
  return path;
}

std::vector<DateRange> planNbpRequests(const RateTable& cached, DateRange accountDates,
                                       CalendarDate yesterday) {
  std::vector<DateRange> plan;
  CalendarDate needFrom = addDays(accountDates.from, -kMaxRateAgeDays);
  if (isBefore(needFrom, kFirstTableADay)) needFrom = kFirstTableADay;
  CalendarDate needTo = addDays(accountDates.to, -1);
  if (isAfter(needTo, yesterday)) needTo = yesterday;
  if (isAfter(needFrom, needTo)) return plan;

  if (cached.days.empty()) {
    // Asks up to yesterday even when the account ends sooner, so that checkedThrough also covers
    // later accounts.
    appendPieces(plan, piecesOf({needFrom, yesterday}));
    return plan;
  }
  const CalendarDate firstCached = cached.days.front().date;
  const CalendarDate beforeFirst = addDays(firstCached, -1);
  // With an account from 10 March, a cache starting on 9 March needs nothing earlier, while one
  // starting on 10 March gets the days from needFrom to 9 March.
  if (isBefore(addDays(accountDates.from, -1), firstCached) && !isAfter(needFrom, beforeFirst)) {
    const std::vector<DateRange> earlier = piecesOf({needFrom, beforeFirst});
    // Latest piece first: each one joins at the table's front, so a failure midway leaves the
    // older days missing but no hole before the cached ones.
    plan.insert(plan.end(), earlier.rbegin(), earlier.rend());
  }
  if (isBefore(cached.checkedThrough, needTo)) {
    appendPieces(plan, piecesOf({addDays(cached.checkedThrough, 1), yesterday}));
  }
  return plan;
}
