#pragma once
// Writes program text to the standard streams: UTF-8 bytes to files and pipes
// (and on Linux everywhere), WriteConsoleW to a real Windows console.
#include <string_view>

bool writeStandardOutput(std::u16string_view text);
bool writeStandardError(std::u16string_view text);
