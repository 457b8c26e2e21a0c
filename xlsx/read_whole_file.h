#pragma once
// Reads a whole regular file into memory, by its path as the system names it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "xlsx/read_fault.h"

// All or nothing, like readWholeFile of a UTF-16 path: on failure `out` is
// empty. UnreadableFile for a path that does not open or a read that fails;
// anything but a regular file (a pipe, a device, a folder) is refused so
// before a byte is read from it, so it can neither block nor run on for ever.
// OverBudget for a file larger than kMaxArchiveFileSize, OutOfMemory when its
// bytes cannot be held.
ReadFault readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out);

// A UTF-16 text as a path: on Windows its code units as they are, elsewhere
// its UTF-8 bytes. A path given as bytes (a Linux argument) needs no such step.
std::filesystem::path pathFromText(const std::u16string& text);
