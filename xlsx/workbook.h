#pragma once
// A workbook: its sheet list, its shared strings, and its sheets as cell tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xlsx/zip_archive.h"

// Beyond the format's own limits a row or cell is ignored.
inline constexpr std::int32_t kMaxSheetRows = 1048576;
inline constexpr std::int32_t kMaxSheetColumns = 16384;
// Within those limits filler cells and copies of shared strings could still
// turn a small part into an immense table, so the memory a sheet's cells,
// fillers and texts may take follows the size of its XML: a generous multiple
// (the broker's export takes under two bytes per byte) plus a floor for small
// sheets with distant cells (the row list of a sheet reaching the last row
// alone takes 25 MB). A sheet that would take more is not read.
inline constexpr std::size_t kSheetTableBytesPerXmlByte = 16;
inline constexpr std::size_t kSheetTableFloorBytes = std::size_t{64} << 20;  // 64 MiB
std::size_t sheetTableBudget(std::size_t xmlBytes);

// The shared strings and the sheet list follow their parts the same way. A
// part's entries are counted before any is stored, so a part of countless
// empty entries is refused without taking the memory; a workbook whose shared
// strings or sheet list are refused does not open. A genuine shared string
// takes at most about two bytes per byte of its XML; a genuine workbook part
// lists a handful of sheets, which the floor covers many times over.
inline constexpr std::size_t kSharedStringBytesPerXmlByte = 4;
inline constexpr std::size_t kSheetListXmlBytesPerByte = 2;
inline constexpr std::size_t kWorkbookListFloorBytes = std::size_t{4} << 20;  // 4 MiB
std::size_t sharedStringsBudget(std::size_t xmlBytes);
std::size_t sheetListBudget(std::size_t xmlBytes);

enum class CellKind : int { Empty = 0, Text = 1, Number = 2 };

struct Cell {
  std::u16string text;
  double number = 0;
  CellKind kind = CellKind::Empty;
};

using SheetRow = std::vector<Cell>;
using SheetTable = std::vector<SheetRow>;

struct Workbook {
  ZipArchive archive;
  std::vector<std::u16string> sheetNames;
  std::vector<std::string> sheetPaths;
  std::vector<std::u16string> sharedStrings;

  // Each part is freed as soon as it has been read.
  bool open(const std::u16string& path);
  bool openBytes(std::vector<std::uint8_t> data);
  // On failure (no such sheet, its part unreadable, or its table beyond
  // sheetTableBudget) returns false and leaves `table` untouched.
  bool loadSheet(std::size_t index, SheetTable& table) const;
};
