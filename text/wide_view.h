#pragma once
// The one audited place where the program's UTF-16 text meets Win32's wchar_t.
#include <string>
#include <string_view>

// On Windows both are 16-bit UTF-16 code units with the same layout, so a string is handed over as
// it is, without a copy; elsewhere wchar_t is 32-bit and this header must not be used (the
// static_assert stops the build).
static_assert(sizeof(wchar_t) == sizeof(char16_t) && alignof(wchar_t) == alignof(char16_t),
              "wchar_t must be a UTF-16 code unit: text/wide_view.h is for Windows only");

// For passing program text to a W function.
inline const wchar_t* asWide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline const wchar_t* asWide(const char16_t* text) {
  return reinterpret_cast<const wchar_t*>(text);
}

// For a W function that takes a pointer and a length; the view need not end in a null.
inline const wchar_t* asWide(std::u16string_view text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

// For a W function that fills a buffer: the string's own storage, sized by the caller.
inline wchar_t* asWide(std::u16string& buffer) { return reinterpret_cast<wchar_t*>(buffer.data()); }

// For text that a W function or the C run time gives back.
inline const char16_t* asU16(const wchar_t* text) {
  return reinterpret_cast<const char16_t*>(text);
}
