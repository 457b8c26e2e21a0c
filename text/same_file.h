#pragma once
// Whether two paths name one file (another spelling, a link, another letter case), as the file system tells.
#include <filesystem>

// False when either path names nothing that exists.
bool isSameFile(const std::filesystem::path& first, const std::filesystem::path& second);
