#pragma once
// Paths beyond the old limit of 260 characters, in the extended-length form that Windows always opens.
#include <filesystem>
#include <string>
#include <string_view>

// The extended-length form ("\\?\C:\…", "\\?\UNC\server\share\…") opens whatever the system's
// long-path setting.

// Paths this long (a folder's limit: 260 less room for a file name of 8.3)
// are handed to the system in the extended-length form.
inline constexpr std::size_t kLongPathLength = 248;

// The extended-length form of a full path ("C:\a\b", "\\server\share\a");
// unchanged when it already has a "\\?\" or "\\.\" prefix or is no full path
// with a drive letter or a server (a relative path cannot take the form).
std::u16string extendedLengthForm(std::u16string_view fullPath);

// On Windows, a path of kLongPathLength characters or more made full and put
// in the extended-length form, so that it opens even where the system's
// long-path setting is off; any other path, and every path elsewhere, as given.
std::filesystem::path openablePath(const std::filesystem::path& path);
