#pragma once
// Gives a file new contents so that a failed write leaves the old contents as they were.
#include <filesystem>
#include <string_view>

// Writes `bytes` to a new temporary file in the target's folder and renames it
// over the target only once it is completely written and closed; on any
// failure the temporary file is removed and the target is untouched. A target
// that exists but is not a regular file (a device such as /dev/stdout or NUL,
// a pipe) cannot be replaced by a rename and is written in place.
bool replaceFileContents(const std::filesystem::path& target, std::string_view bytes);
