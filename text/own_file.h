#pragma once
// Our own small files (the inflation cache, the settings) read and written by a UTF-16 path, never throwing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// At most the first `maxBytes` bytes of the file; nothing when the path is
// empty or cannot be converted, or the file cannot be opened.
std::optional<std::string> readFileStart(const std::u16string& path, std::size_t maxBytes);

// replaceFileContents for a UTF-16 path; false when the path is empty or cannot
// be converted, or the write fails.
bool replaceOwnFile(const std::u16string& path, std::string_view bytes);
