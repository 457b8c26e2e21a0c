#pragma once
// Where an update's figures came from, and the label the chart shows for it.
#include <cstdint>
#include <string>

enum class CpiSource {
  FreshCache,  // the cache file, at most 30 days old
  Web,         // the statistics office's API
  StaleCache,  // the cache file regardless of its age
  BuiltIn,     // no figures were obtained
};

// The label for figures whose largest year is the given one; the built-in
// label always names the built-in table's last year.
std::u16string cpiSourceLabel(CpiSource source, std::int32_t largestYear);
