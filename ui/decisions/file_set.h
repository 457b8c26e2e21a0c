#pragma once
// The set of workbooks the dialog reads as one portfolio: how it is shown, remembered, grown and shrunk.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The workbooks' paths in the order they were chosen; the same file (letters
// compared without case, as Windows names files) at most once.
using FileSet = std::vector<std::u16string>;

// The file field's text: one file's path as it stands; for several the count
// in its Polish form and the file names, "3 pliki: konto-pln.xlsx;
// konto-eur.xlsx; 2019-2021.xlsx"; empty for none.
std::u16string fileSetText(const FileSet& files);

// The file field's tooltip: every path in full, one per line.
std::u16string fileSetTooltip(const FileSet& files);

// `files` with the empty paths and the repeats of a file left out.
FileSet distinctFiles(const FileSet& files);

// The set with `added` after it, each file once: a file already in the set keeps its place.
FileSet withAddedFiles(const FileSet& set, const FileSet& added);

// The set without its file at `index`; unchanged when there is none there.
FileSet withoutFile(const FileSet& set, std::size_t index);

// A set as one entry of the recent list: its paths joined by '|', which no
// Windows file name may hold, so a one-file entry is the path itself, as the
// list has always kept it.
inline constexpr char16_t kRecentSetSeparator = u'|';
std::u16string recentEntryOfSet(const FileSet& files);
FileSet fileSetOfRecentEntry(std::u16string_view entry);

// The file field's context-menu item that takes one file out of the set:
// "Usuń z zestawu: konto-eur.xlsx", its own ampersands doubled.
std::u16string removeFileMenuText(std::u16string_view path);
