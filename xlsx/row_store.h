#pragma once
// A sheet's rows kept compactly, to be handed out by their places when the sheet wrote them out of order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "xlsx/workbook.h"

// Where one stored row lies: its index in the table, its block, its offset.
struct StoredRowPlace {
  std::uint32_t index = 0;
  std::uint32_t block = 0;
  std::uint32_t offset = 0;
};

// Rows are written end to end into blocks of about a megabyte, cells as a
// kind byte and their text in one byte per character where it is ASCII (half
// a byte for the characters of a number); a number is kept as its text and
// read again, unless that would not give it.
// A table of the same rows takes several times as much.
struct RowStore {
  std::vector<std::string> blocks;
  std::vector<std::uint32_t> rowsLeftInBlock;  // a block is freed when it reaches 0
  std::vector<StoredRowPlace> places;          // in the order the rows came
  std::string scratch{};
};

// `numbersFromText` says that every number cell's text reads as its number,
// which then need not be tried. Throws std::bad_alloc when memory runs out,
// as containers do.
void storeRow(RowStore& store, std::uint32_t index, const SheetRow& row, bool numbersFromText);

// Calls `each` with the rows by ascending index, where two rows share an
// index only the later one, freeing each block once its rows are out; stops
// and answers false when `each` does. The store is empty afterwards.
bool handOutStoredRows(RowStore& store, const std::function<bool(std::size_t index, const SheetRow& row)>& each);
