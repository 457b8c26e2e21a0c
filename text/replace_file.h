#pragma once
// Gives a file new contents so that a failed write leaves the old contents as they were.
#include <filesystem>
#include <string_view>

// The one way every file of ours (the console report, the table export, the inflation cache) is
// written.

// Writes `bytes` to a new temporary file in the target's folder and renames it
// over the target only once it is completely written and closed; on any
// failure the temporary file is removed and the target is untouched. A target
// that exists but is not a regular file (a device such as /dev/stdout or NUL,
// a pipe) cannot be replaced by a rename and is written in place.
bool replaceFileContents(const std::filesystem::path& target, std::string_view bytes);

// The name of attempt `attempt` of process `process` for a temporary file
// beside `target`: in its folder, so that the final rename stays within one
// file system, and hidden (".tavren-PROCESS-ATTEMPT.tmp").
std::filesystem::path temporaryPathBeside(const std::filesystem::path& target,
                                          unsigned long process, int attempt);

// How many names a write tries before it gives up.
inline constexpr int kTemporaryNameAttempts = 100;
