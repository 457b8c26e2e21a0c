#pragma once
// Which file F1 opens as the user's guide: the one beside the program, or the built-in copy.
#include <string>
#include <string_view>

inline constexpr std::u16string_view kGuideFileName = u"pomoc.md";
// The built-in copy's name in the temporary folder: one per user, written again each time.
inline constexpr std::u16string_view kBuiltInGuideFileName = u"tavren-pomoc.md";
// The status line when the guide cannot be written or opened; the path follows.
inline constexpr std::u16string_view kGuideFailedStatus =
    u"Nie uda\u0142o si\u0119 otworzy\u0107 pomocy: ";

// "C:\Programy\tavren\pomoc.md" for "C:\Programy\tavren\tavren.exe"; a
// program path without a folder gives the bare name.
std::u16string guideBesideProgram(std::u16string_view programPath);

struct GuideChoice {
  std::u16string path;
  bool writeBuiltInCopy = false;  // the path is to be written from the resources first
};

// The guide beside the program when it exists (a user may keep an edited or
// newer one there); otherwise the built-in copy in `temporaryFolder`.
GuideChoice chooseGuide(std::u16string_view programPath, bool besideExists,
                        std::u16string_view temporaryFolder);
