#pragma once
// The dialog's control font: its face by Windows version and its height at a DPI.
#include <cstdint>
#include <string_view>

// Windows 11 reports itself as version 10 with a build number of 22000 or more.
bool isWindows11Version(std::uint32_t major, std::uint32_t build);

// "Segoe UI Variable" on Windows 11, "Segoe UI" before.
std::u16string_view dialogFontFace(bool windows11);

// The LOGFONT height of 9 points at `dpi`: negative (a character height),
// rounded as MulDiv rounds.
int dialogFontHeight(int dpi);
