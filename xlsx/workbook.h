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
// turn a small part into an immense table: a sheet whose cells, fillers and
// texts would take more than this is not read (loadSheet returns false).
inline constexpr std::size_t kMaxSheetTableBytes = std::size_t{1} << 30;  // 1 GiB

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

  bool open(const std::u16string& path);
  bool openBytes(std::vector<std::uint8_t> data);  // tests, fuzzing
  // On failure (no such sheet, its part unreadable, or its table beyond
  // kMaxSheetTableBytes) returns false and leaves `table` untouched.
  bool loadSheet(std::size_t index, SheetTable& table) const;
};
