#pragma once
// Whether the console's report may go to a path: never over a workbook, by its name or by its first bytes.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// How many first bytes tell a workbook (the longest signature).
inline constexpr std::size_t kWorkbookSignatureLength = 8;

// The name ends in .xlsx, .xlsm, .xlsb, .xls or .ods, in any letter case. The
// dots and spaces that Windows drops from the end of a name are dropped here
// too, everywhere, so that "book.xlsx." counts as what it opens.
bool hasWorkbookName(std::u16string_view path);

// The bytes begin with a ZIP signature (a local header, an empty archive's
// end record or a split archive's marker: every newer workbook is a ZIP) or
// with the compound-file signature of the older binary workbooks.
bool startsLikeWorkbook(std::string_view firstBytes);

// At most the first `count` bytes of a regular file; empty when the path names
// nothing, cannot be read or is no regular file (a pipe or a device is never
// read, so the check cannot block).
std::string readFileHead(const std::filesystem::path& path, std::size_t count);

// The report would be written over a workbook, or into a file whose name says
// it is one: `shownPath` is the path as given, `file` as the system names it.
bool isWorkbookTarget(std::u16string_view shownPath, const std::filesystem::path& file);
