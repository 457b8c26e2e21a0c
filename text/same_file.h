#pragma once
// Whether two paths name one file: the same file reached by another spelling,
// a link or a different letter case, as the file system itself tells.
#include <filesystem>

// False when either path names nothing that exists.
bool isSameFile(const std::filesystem::path& first, const std::filesystem::path& second);
