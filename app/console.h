#pragma once
// Writes program text to the standard streams: UTF-8 bytes to files and pipes
// (and on Linux everywhere), WriteConsoleW to a real Windows console.
#include <string_view>

bool writeStandardOutput(std::u16string_view text);
bool writeStandardError(std::u16string_view text);

// Hands on whatever standard output still holds; false when anything written
// to it so far was lost (a full disk, a closed stream).
bool flushStandardOutput();
