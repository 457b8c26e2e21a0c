// Rows stored compactly in blocks and handed out again, in order, as the cells they were.
#include "xlsx/row_store.h"

#include <algorithm>
#include <cstring>

#include "xlsx/cell_number.h"

namespace {

// Packs rows into byte blocks of about 1 MiB and later decodes them by ascending row index.
// storeRow appends a cell count and the encoded cells, and notes block and offset in `places`;
// handOutStoredRows sorts these places, decodes each surviving row into one reused SheetRow and
// empties a block once its last row has been passed. The put and take functions mirror each other
// and the bytes carry no check of their own, so a change to a form must be made on both sides.
// Handing out also resets the store.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// A cell's first byte: its form in the low three bits, and its text's length
// in the other five when below kLongText (else a varint follows).
enum CellForm : std::uint8_t {
  kEmptyCell = 0,
  kNarrowText = 1,
  kWideText = 2,
  kNumberFromText = 3,  // the text read again gives the number, bit for bit
  kNumberAndText = 4,   // the number's eight bytes, then its wide text
  kPackedNumber = 5,    // as kNumberFromText, two characters to a byte
};
constexpr std::size_t kLongText = 31;

// Seven bits to a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
// 0x02.
void putVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Leaves `at` just past the number. No end is passed in, so `at` must stand where putVarint began
// writing.
std::uint64_t takeVarint(const char*& at) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<std::uint8_t>(*at++);
    value |= std::uint64_t{byte & 0x7Fu} << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

bool isAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

void putHead(std::string& out, CellForm form, std::size_t length) {
  // A narrow text of 5 characters gets the head 1 | 5 << 3 = 41. Length 31 is already long: the
  // head holds 31 and a varint 0 follows; for length 40 the varint is 9.
  const std::size_t shortLength = std::min(length, kLongText);
  out.push_back(static_cast<char>(form | (shortLength << 3)));
  if (shortLength == kLongText) putVarint(out, length - kLongText);
}

void putNarrow(std::string& out, std::u16string_view text) {
  for (const char16_t c : text) out.push_back(static_cast<char>(c));
}

// Low byte first on every machine. The length in the head counts UTF-16 units, not bytes, so a
// surrogate pair counts as two.
void putWide(std::string& out, std::u16string_view text) {
  for (const char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
}

// Compares bits rather than values, so 0.0 and -0.0 differ and a NaN equals its own copy.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The characters of decimal numbers, a nibble each; 15 pads the last byte.
constexpr char kNibbleCharacters[] = "0123456789.-+eE";
constexpr std::uint8_t kNotANibble = 15;

// Each result is the character's index in kNibbleCharacters, by which takePacked turns it back;
// the two must change together.
std::uint8_t nibbleOf(char16_t c) {
  if (c >= u'0' && c <= u'9') return static_cast<std::uint8_t>(c - u'0');
  switch (c) {
    case u'.': return 10;
    case u'-': return 11;
    case u'+': return 12;
    case u'e': return 13;
    case u'E': return 14;
    default: return kNotANibble;
  }
}

bool packs(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return nibbleOf(c) != kNotANibble; });
}

// The first character of a pair takes the low nibble: "12.5" becomes 0x21 0x5A, and "1.5" becomes
// 0xA1 0xF5 with the padding on top.
void putPacked(std::string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const std::uint8_t low = nibbleOf(text[i]);
    const std::uint8_t high = i + 1 < text.size() ? nibbleOf(text[i + 1]) : kNotANibble;
    out.push_back(static_cast<char>(low | (high << 4)));
  }
}

// Whether the number reads again from its text exactly (a date written as
// text does not, nor a text beyond ASCII).
bool numberReadsFromText(const Cell& cell, std::string& scratch) {
  if (!isAscii(cell.text)) return false;
  scratch.clear();
  putNarrow(scratch, cell.text);
  double number = 0;
  return readWholeDecimal(scratch, number) && sameBits(number, cell.number);
}

void putCell(std::string& out, const Cell& cell, bool numberFromText, std::string& scratch) {
  switch (cell.kind) {
    case CellKind::Empty:
      putHead(out, kEmptyCell, 0);
      return;
    case CellKind::Text:
      if (isAscii(cell.text)) {
        putHead(out, kNarrowText, cell.text.size());
        putNarrow(out, cell.text);
      } else {
        putHead(out, kWideText, cell.text.size());
        putWide(out, cell.text);
      }
      return;
    case CellKind::Number:
      // `numberFromText` is the caller's word that the text gives the number back, and it skips
      // the trial read. Given wrongly, it loses the number, as only the text is kept, and
      // putNarrow would cut characters beyond one byte.
      if (!numberFromText && !numberReadsFromText(cell, scratch)) {
        putHead(out, kNumberAndText, cell.text.size());
        char bytes[sizeof(double)];
        std::memcpy(bytes, &cell.number, sizeof bytes);
        out.append(bytes, sizeof bytes);
        putWide(out, cell.text);
      } else if (packs(cell.text)) {
        putHead(out, kPackedNumber, cell.text.size());
        putPacked(out, cell.text);
      } else {
        putHead(out, kNumberFromText, cell.text.size());
        putNarrow(out, cell.text);
      }
      return;
  }
}
void takeNarrow(const char*& at, std::size_t length, std::u16string& text) {
  text.resize(length);
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<unsigned char>(at[i]);
  at += length;
}

void takeWide(const char*& at, std::size_t length, std::u16string& text) {
  text.resize(length);
  for (std::size_t i = 0; i < length; ++i) {
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(at[2 * i]) |
                                    (static_cast<unsigned char>(at[2 * i + 1]) << 8));
  }
  at += 2 * length;
}

// `length` counts characters, so the padding nibble is stepped over but never decoded: 3
// characters take (3 + 1) / 2 = 2 bytes.
void takePacked(const char*& at, std::size_t length, std::string& scratch) {
  scratch.resize(length);
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<std::uint8_t>(at[i / 2]);
    scratch[i] = kNibbleCharacters[i % 2 == 0 ? byte & 0xF : byte >> 4];
  }
  at += (length + 1) / 2;
}

// Into `cell` in place, keeping its text's buffer.
void takeCell(const char*& at, Cell& cell, std::string& scratch) {
  const auto head = static_cast<std::uint8_t>(*at++);
  const auto form = static_cast<CellForm>(head & 7);
  std::size_t length = head >> 3;
  if (length == kLongText) length += takeVarint(at);
  // The cell is reused from an earlier row, whose number would otherwise remain in a text or empty
  // cell.
  cell.number = 0;
  switch (form) {
    case kEmptyCell:
      cell.text.clear();
      cell.kind = CellKind::Empty;
      return;
    case kNarrowText:
    case kWideText:
      if (form == kNarrowText) {
        takeNarrow(at, length, cell.text);
      } else {
        takeWide(at, length, cell.text);
      }
      cell.kind = CellKind::Text;
      return;
    case kNumberFromText:
      // The digits are copied before takeNarrow moves `at` past them.
      scratch.assign(at, length);
      takeNarrow(at, length, cell.text);
      readWholeDecimal(scratch, cell.number);
      cell.kind = CellKind::Number;
      return;
    case kPackedNumber:
      takePacked(at, length, scratch);
      cell.text.assign(scratch.begin(), scratch.end());
      readWholeDecimal(scratch, cell.number);
      cell.kind = CellKind::Number;
      return;
    case kNumberAndText:
      std::memcpy(&cell.number, at, sizeof(double));
      at += sizeof(double);
      takeWide(at, length, cell.text);
      cell.kind = CellKind::Number;
      return;
  }
}

}  // namespace

void storeRow(RowStore& store, std::uint32_t index, const SheetRow& row, bool numbersFromText) {
  // A block is closed only once it has reached its limit, so a row lies whole in one block. The
  // extra eighth in the reserve leaves the last row room to run over; a longer one makes the
  // string grow, which does no harm because places hold offsets, not pointers.
  if (store.blocks.empty() || store.blocks.back().size() >= kBlockBytes) {
    store.blocks.emplace_back().reserve(kBlockBytes + kBlockBytes / 8);
    store.rowsLeftInBlock.push_back(0);
  }
  std::string& block = store.blocks.back();
  // Fits 32 bits, since a row starts only in a block still below kBlockBytes.
  const auto offset = static_cast<std::uint32_t>(block.size());
  putVarint(block, row.size());
  for (const Cell& cell : row) putCell(block, cell, numbersFromText, store.scratch);
  ++store.rowsLeftInBlock.back();
  store.places.push_back({index, static_cast<std::uint32_t>(store.blocks.size() - 1), offset});
}

bool handOutStoredRows(RowStore& store, const std::function<bool(std::size_t index, const SheetRow& row)>& each) {
  std::vector<StoredRowPlace>& places = store.places;
  // Blocks and offsets grow in the order the rows came: of two rows with one
  // index, the later sorts last.
  std::sort(places.begin(), places.end(), [](const StoredRowPlace& a, const StoredRowPlace& b) {
    if (a.index != b.index) return a.index < b.index;
    return a.block != b.block ? a.block < b.block : a.offset < b.offset;
  });
  SheetRow row;
  std::string scratch;
  bool going = true;
  for (std::size_t i = 0; i < places.size() && going; ++i) {
    const StoredRowPlace& place = places[i];
    // Equal indexes are neighbours after the sort, and all but the last are skipped: if row 7 was
    // stored twice, only the later one reaches `each`.
    const bool replaced = i + 1 < places.size() && places[i + 1].index == place.index;
    if (!replaced) {
      const char* at = store.blocks[place.block].data() + place.offset;
      // The row and its cells' buffers are used again for the next row, so `each` must copy what
      // it wants to keep.
      row.resize(static_cast<std::size_t>(takeVarint(at)));
      for (Cell& cell : row) takeCell(at, cell, scratch);
      going = each(place.index, row);
    }
    // Replaced rows are counted down too, since storeRow counted them; otherwise their block would
    // never reach zero.
    if (--store.rowsLeftInBlock[place.block] == 0) store.blocks[place.block] = std::string();
  }
  // The reset happens even when `each` stopped early, so rows can be handed out only once.
  // `places` refers into the store and is empty from here on.
  store = RowStore{};
  return going;
}
