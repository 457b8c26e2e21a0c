#pragma once
// The shell's open-file and save-file dialogs, owned by a window.
#include <windows.h>

#include <string>
#include <vector>

// The chosen workbooks (one or several) under `title`; none when cancelled or
// when anything fails.
std::vector<std::u16string> askOpenPaths(HWND owner, const wchar_t* title);

// What a save dialog asks for: its title, the extension added when none is
// typed, and the type offered first ("Wszystkie pliki" comes after it).
struct SaveFileType {
  const wchar_t* title;
  const wchar_t* extension;
  const wchar_t* typeName;
  const wchar_t* pattern;
};

inline constexpr SaveFileType kCsvFileType{L"Eksportuj CSV", L"csv", L"Pliki CSV (*.csv)",
                                           L"*.csv"};
inline constexpr SaveFileType kPngFileType{L"Zapisz wykres jako PNG", L"png", L"Obrazy PNG (*.png)",
                                           L"*.png"};
inline constexpr SaveFileType kHtmlFileType{L"Zapisz raport", L"html", L"Strony HTML (*.html)",
                                            L"*.html"};

// The chosen file (the type's extension added when none is typed); empty when
// cancelled or when anything fails. `suggestedName` is offered in the name field.
std::u16string askSavePath(HWND owner, const SaveFileType& type,
                           const std::u16string& suggestedName = {});
