#pragma once
// Platform edge of the cache write: a private temporary name and the replacing move.
#include <filesystem>

// A name beside the target that no other running process writes to.
std::filesystem::path temporaryPathBeside(const std::filesystem::path& target);

// Moves from over to (replacing it) so that readers see the old or the new file, never a mix.
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
