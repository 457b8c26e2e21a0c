// The extended-length form of long Windows paths.
#include "text/long_path.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Rewrites long paths into a form that Windows opens beyond its old limit. On Windows openablePath
// passes short paths through, has the system make a long one full, and gives the result to
// extendedLengthForm, which picks the prefix by how the path begins. When a system call fails, the
// path comes back as given.
bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The extended-length form takes the path as it is, so its separators must
// be backslashes.
std::u16string withBackslashes(std::u16string_view path) {
  std::u16string out(path);
  for (char16_t& c : out) {
    if (c == u'/') c = u'\\';
  }
  return out;
}

}  // namespace

std::u16string extendedLengthForm(std::u16string_view fullPath) {
  // Tested before the server form, which would also match "\\?\C:\a" and turn it into
  // "\\?\UNC\?\C:\a".
  if (fullPath.size() >= 4 && isSeparator(fullPath[0]) && isSeparator(fullPath[1]) &&
      (fullPath[2] == u'?' || fullPath[2] == u'.') && isSeparator(fullPath[3])) {
    return std::u16string(fullPath);
  }
  if (fullPath.size() >= 3 && isLetter(fullPath[0]) && fullPath[1] == u':' &&
      isSeparator(fullPath[2])) {
    return u"\\\\?\\" + withBackslashes(fullPath);
  }
  if (fullPath.size() >= 3 && isSeparator(fullPath[0]) && isSeparator(fullPath[1]) &&
      !isSeparator(fullPath[2])) {
    return u"\\\\?\\UNC\\" + withBackslashes(fullPath.substr(2));
  }
  return std::u16string(fullPath);
}

#ifdef _WIN32

std::filesystem::path openablePath(const std::filesystem::path& path) {
  const std::wstring& given = path.native();
  if (given.size() < kLongPathLength) return path;
  // GetFullPathNameW resolves "." and "..", which the extended form does not.
  const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD written = GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
  // On success the count leaves out the terminating null that `needed` includes; a count of
  // `needed` or more means the full path outgrew the buffer between the two calls.
  if (written == 0 || written >= needed) return path;
  full.resize(written);
  const std::u16string extended =
      extendedLengthForm(std::u16string_view(reinterpret_cast<const char16_t*>(full.data()), full.size()));
  return std::filesystem::path(std::wstring(extended.begin(), extended.end()));
}

#else

std::filesystem::path openablePath(const std::filesystem::path& path) { return path; }

#endif
