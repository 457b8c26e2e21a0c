#pragma once
// The status line while a file loads, and after a load that failed.
#include <string>
#include <string_view>

// "Wczytywanie… 45 %": the share of the import done, clamped to 0..100.
std::u16string loadingStatusText(int percent);

// The import's error, a space and the failed file's name in parentheses:
// "Nie można otworzyć pliku XLSX. (wyciąg.csv)".
std::u16string failedLoadStatusText(std::u16string_view error, std::u16string_view path);

// The last part of a Windows or POSIX path: after its last '\\', '/' or drive colon.
std::u16string_view fileNameOfPath(std::u16string_view path);
