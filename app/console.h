#pragma once
// Program text to the standard streams: WriteConsoleW to a real Windows console, UTF-8 bytes elsewhere.
#include <string_view>

bool writeStandardOutput(std::u16string_view text);
bool writeStandardError(std::u16string_view text);

// Hands on whatever standard output still holds; false when anything written
// to it so far was lost (a full disk, a closed stream).
bool flushStandardOutput();
