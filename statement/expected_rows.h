#pragma once
// How many rows a streamed sheet will hand out in all, judged from its first piece, to reserve its
// records once.
#include <cstddef>
#include <cstdint>

// From the rows handed out in the first `done` bytes of a part of `total`
// bytes, with an eighth more for rows of uneven length; 0 when nothing is left
// to come or nothing has passed. Never more than the format's rows: a part
// that claims a false size reserves no more than the tallest real sheet takes.
std::size_t expectedSheetRows(std::size_t rowsSoFar, std::uint64_t done, std::uint64_t total);
