#pragma once
// A workbook: its sheet list, its shared strings, and its sheets as cell tables.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "xlsx/shared_strings.h"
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

// What a sheet read as a stream tells its reader.
struct SheetRowHandler {
  // The rows handed out so far no longer count: the sheet is read again from
  // its first row, since the stream cannot follow it (rows out of order,
  // comments or CDATA sections in it, and the like).
  std::function<void()> restart;
  // The next row that readSheet's table would hold at `index`, in ascending
  // order; the rows between are empty. The row is valid during the call.
  std::function<void(std::size_t index, const SheetRow& row)> row;
  // How many of the part's bytes are read; answering false stops the read.
  std::function<bool(std::uint64_t done, std::uint64_t total)> progress;
};

struct Workbook {
  ZipArchive archive;
  std::vector<std::u16string> sheetNames;
  std::vector<std::string> sheetPaths;
  SharedStrings sharedStrings;
  // The workbook counts its date serials from 1904 ("date1904" of its
  // workbookPr), not from 1900: the same day's serial is 1,462 smaller.
  bool date1904 = false;

  // Each part is freed as soon as it has been read. None when the workbook
  // opened, else why not; a refused workbook keeps nothing. `carryOn` is asked
  // as the shared strings are read; answering false stops with Stopped.
  ReadFault loadBytes(std::vector<std::uint8_t> data, const std::function<bool()>& carryOn = {});
  // On failure (MissingSheet for no such sheet or part, the part's own fault,
  // DamagedData for a row number that is not one or that two rows have, or
  // OverBudget for a table beyond sheetTableBudget) leaves `table` untouched.
  ReadFault readSheet(std::size_t index, SheetTable& table) const;
  // The same rows a row at a time, as the part inflates, holding neither its
  // XML nor its table; `tableRows` is then the size readSheet's table would
  // have. The same budget applies as to readSheet. None when every row was
  // handed out and the part's size and CRC-32 matched; Stopped when the
  // progress callback asked to stop; on any fault what was handed out does
  // not count.
  ReadFault streamSheet(std::size_t index, const SheetRowHandler& handler,
                                std::size_t& tableRows) const;
};
