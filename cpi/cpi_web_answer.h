#pragma once
// What the web request brought back, and whether it may be taken as the statistics office's answer.
#include <cstdint>
#include <string>

inline constexpr std::uint32_t kHttpOk = 200;

struct CpiWebAnswer {
  std::uint32_t status = 0;  // the HTTP status; 0 when no response arrived
  bool complete = false;     // the body ended where the response said it would
  std::string body;          // what arrived, whole or not
};

// Only a whole 200 answer holds the figures: an error page may carry JSON of
// its own, and a body cut by a reset, a deadline or the size limit is a part
// that cannot be told from a short answer.
inline bool isWholeCpiAnswer(const CpiWebAnswer& answer) {
  return answer.status == kHttpOk && answer.complete;
}
