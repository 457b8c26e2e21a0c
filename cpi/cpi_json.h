#pragma once
// Reads the yearly price indices out of the statistics office's JSON answer.
#include <string_view>
#include <vector>

#include "cpi/cpi_table.h"

// Only a whole answer is read: one JSON object with a "results" array, strict
// JSON nested at most 64 deep, nothing but white space after it. Anything else,
// a document cut at any byte included, gives no entries: a cut answer is a part
// that cannot be told from a short one. In a whole answer, every object that
// holds a "val" number with 80 < val < 150 and a year 2000–2100, given by its
// "year" (a string or a number) or else by its "name" text, yields one entry
// with rate = val / 100 − 1 (the index has the previous year = 100), in
// document order. Objects whose value is null, missing or out of range give
// nothing. Never reads outside the text; besides the entries it keeps bounded
// state.
std::vector<CpiEntry> parseCpiJson(std::string_view text);
