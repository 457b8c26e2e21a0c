// Raw DEFLATE decoder: Huffman lookup tables, a fast loop for the bulk of a block, a careful one at its ends.
#include "xlsx/inflate.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Base values and extra-bit counts of length symbols 257..285.
constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                           15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// Base values and extra-bit counts of distance symbols 0..29.
constexpr std::uint16_t kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The order in which a dynamic block stores the code-length code's lengths.
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr int kMaxCodeLength = 15;
constexpr int kMaxLiteralSymbols = 288;
constexpr int kMaxDistanceSymbols = 32;
constexpr int kCodeLengthSymbols = 19;
constexpr int kEndOfBlock = 256;

// A decode table maps the next `mainBits` input bits to one entry; a code
// longer than that leads through its entry to a subtable indexed by the bits
// after them. One 32-bit entry:
//   bits 0..5    bits to drop: the code's length, plus the extra bits of a
//                length or distance (a subtable link: the main bits; a pair
//                of literals: both codes' lengths)
//   bit 6        a literal entry holds a second literal after the first
//   bits 8..11   the code's own length, where the extra bits start (a
//                subtable link: the subtable's index width; a pair: the
//                first code's length)
//   bits 12..15  what the entry is: flags, below
//   bits 16..31  a literal byte (a pair: the second in bits 24..31), a base
//                length or distance, a code-length symbol, or a subtable's
//                first index
// So a length or a distance and its extra bits come out of one lookup, and
// two short literal codes often do too.
using Entry = std::uint32_t;

// A length or distance has no flag; the fast loop tests one flag for a
// literal and one for everything it must not take as a length or distance.
constexpr Entry kLiteralFlag = 0x8000;      // a literal byte (or two), or a code-length symbol
constexpr Entry kExceptionalFlag = 0x4000;  // one of the three below
constexpr Entry kSubtableFlag = 0x2000;
constexpr Entry kEndOfBlockFlag = 0x1000;
constexpr Entry kSecondLiteral = 0x40;
// No symbol, or one that must not occur: exceptional, neither a link nor the end.
constexpr Entry kInvalidEntry = kExceptionalFlag;

constexpr int dropBits(Entry e) { return static_cast<int>(e & 0x3F); }
constexpr int codeBits(Entry e) { return static_cast<int>((e >> 8) & 0xF); }
constexpr std::uint32_t valueOf(Entry e) { return e >> 16; }
constexpr bool isLiteral(Entry e) { return (e & kLiteralFlag) != 0; }
constexpr bool isExceptional(Entry e) { return (e & kExceptionalFlag) != 0; }
constexpr bool isSubtable(Entry e) { return (e & kSubtableFlag) != 0; }
constexpr bool isEndOfBlock(Entry e) { return (e & kEndOfBlockFlag) != 0; }
constexpr bool isInvalid(Entry e) { return isExceptional(e) && !isSubtable(e) && !isEndOfBlock(e); }
constexpr bool isLiteralPair(Entry e) { return (e & kSecondLiteral) != 0; }
// The first (or only) literal of an entry, and the second of a pair.
constexpr char firstLiteral(Entry e) { return static_cast<char>((e >> 16) & 0xFF); }
constexpr char secondLiteral(Entry e) { return static_cast<char>(e >> 24); }

constexpr std::uint64_t lowBits(int n) { return (std::uint64_t{1} << n) - 1; }

// A base length or distance plus the extra bits that follow its code, from
// the bits as they were before the entry was dropped.
std::uint32_t valueWithExtra(Entry e, std::uint64_t bits) {
  return valueOf(e) + static_cast<std::uint32_t>((bits & lowBits(dropBits(e))) >> codeBits(e));
}

// Main-table widths: most literal/length codes of real data are shorter than
// 11 bits and most distance codes shorter than 8, so those take one lookup;
// and the wider literal table leaves room for two short codes in one entry.
constexpr int kLiteralMainBits = 11;
constexpr int kDistanceMainBits = 8;
constexpr int kCodeLengthMainBits = 7;  // code-length codes are at most 7 bits

// Room for the main table and every subtable a valid code can need. The
// canonical order puts the longest codes last, which keeps subtables few:
// counted over all codes (as zlib's `enough` program does), 288 literal/length
// symbols need at most 2342 entries under an 11-bit main table and 30
// distance symbols at most 402 under an 8-bit one. The sizes here leave a
// margin, and the builder checks the room all the same.
constexpr std::size_t kLiteralTableSize = (std::size_t{1} << kLiteralMainBits) + 512;
constexpr std::size_t kDistanceTableSize = (std::size_t{1} << kDistanceMainBits) + 512;
constexpr std::size_t kCodeLengthTableSize = std::size_t{1} << kCodeLengthMainBits;

struct LiteralTable {
  Entry entries[kLiteralTableSize];
};
struct DistanceTable {
  Entry entries[kDistanceTableSize];
};
struct CodeLengthTable {
  Entry entries[kCodeLengthTableSize];
};

// What a code is for decides what its symbols mean and which incomplete
// codes it may be.
enum class CodeUse { kCodeLengths, kLiteralsAndLengths, kDistances };

struct SymbolMeaning {
  Entry flags;
  std::uint32_t value;
  int extraBits;
};

SymbolMeaning meaningOf(CodeUse use, int symbol) {
  switch (use) {
    case CodeUse::kCodeLengths:
      return {kLiteralFlag, static_cast<std::uint32_t>(symbol), 0};
    case CodeUse::kLiteralsAndLengths:
      if (symbol < kEndOfBlock) return {kLiteralFlag, static_cast<std::uint32_t>(symbol), 0};
      if (symbol == kEndOfBlock) return {kExceptionalFlag | kEndOfBlockFlag, 0, 0};
      if (symbol <= 285) return {0, kLengthBase[symbol - 257], kLengthExtra[symbol - 257]};
      return {kInvalidEntry, 0, 0};  // 286 and 287 have fixed codes but no meaning
    case CodeUse::kDistances:
      if (symbol < 30) return {0, kDistanceBase[symbol], kDistanceExtra[symbol]};
      return {kInvalidEntry, 0, 0};  // 30 and 31 likewise
  }
  return {kInvalidEntry, 0, 0};
}

Entry symbolEntry(const SymbolMeaning& m, int length) {
  if (m.flags == kInvalidEntry) return kInvalidEntry;
  return (m.value << 16) | m.flags | (static_cast<std::uint32_t>(length) << 8) |
         static_cast<std::uint32_t>(length + m.extraBits);
}

Entry subtableEntry(std::size_t start, int mainBits, int subBits) {
  return (static_cast<std::uint32_t>(start) << 16) | kExceptionalFlag | kSubtableFlag |
         (static_cast<std::uint32_t>(subBits) << 8) | static_cast<std::uint32_t>(mainBits);
}

// Two literals in one entry: the first's code, then the second's, both
// within the main bits.
Entry literalPairEntry(Entry first, Entry second) {
  return (first & 0x00FF0000u) | ((second & 0x00FF0000u) << 8) | kLiteralFlag | kSecondLiteral |
         (first & 0x0F00u) | static_cast<std::uint32_t>(codeBits(first) + codeBits(second));
}

// A pair's first literal as an entry of its own.
Entry firstLiteralAlone(Entry pair) {
  return (pair & 0x00FF0000u) | kLiteralFlag | (pair & 0x0F00u) |
         static_cast<std::uint32_t>(codeBits(pair));
}

// Where the main bits hold a literal's code and after it the whole code of a
// second literal, the entry takes both. The index after the first code is
// the rest of the bits shifted down, a smaller index: going downwards, it
// still holds its single entry when it is read.
void pairLiterals(Entry* table, int mainBits) {
  for (std::size_t i = std::size_t{1} << mainBits; i-- > 0;) {
    const Entry first = table[i];
    if (!isLiteral(first)) continue;
    const Entry second = table[i >> codeBits(first)];
    if (isLiteral(second) && codeBits(first) + codeBits(second) <= mainBits) {
      table[i] = literalPairEntry(first, second);
    }
  }
}

// Codes are sent most significant bit first but the bit buffer is read from
// its low end, so tables are indexed by the code's bits reversed.
std::uint32_t reverseBits(std::uint32_t code, int length) {
  // All 16 bits reversed by swapping ever larger groups, then shifted down.
  code = ((code & 0x5555u) << 1) | ((code >> 1) & 0x5555u);
  code = ((code & 0x3333u) << 2) | ((code >> 2) & 0x3333u);
  code = ((code & 0x0F0Fu) << 4) | ((code >> 4) & 0x0F0Fu);
  code = ((code & 0x00FFu) << 8) | ((code >> 8) & 0x00FFu);
  return code >> (16 - length);
}

// A code must use its code space exactly, as the reference decoders demand:
// an over-subscribed set of lengths is no prefix code, and an incomplete one
// is allowed only where the format needs it, for a code with no symbol (a
// block of literals only has no distance code) or with a single symbol of
// one bit (RFC 1951 sends a lone distance code that way).
bool codeLengthsAreValid(const int counts[kMaxCodeLength + 1], CodeUse use) {
  int left = 1;
  int codes = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    left = (left << 1) - counts[length];
    if (left < 0) return false;
    codes += counts[length];
  }
  if (left == 0) return true;
  if (use == CodeUse::kCodeLengths) return false;
  return codes == 0 || (codes == 1 && counts[1] == 1);
}

// Fills `table` (room for `capacity` entries) for the canonical code with
// the given lengths, one per symbol. False when the lengths make no valid
// code (see above) or a subtable would not fit.
bool buildDecodeTable(Entry* table, std::size_t capacity, int mainBits,
                      const std::uint8_t* lengths, int count, CodeUse use) {
  int counts[kMaxCodeLength + 1] = {};
  for (int symbol = 0; symbol < count; ++symbol) {
    if (lengths[symbol] > kMaxCodeLength) return false;
    ++counts[lengths[symbol]];
  }
  counts[0] = 0;
  if (!codeLengthsAreValid(counts, use)) return false;

  // The symbols in code order: by length, then by symbol value.
  int offsets[kMaxCodeLength + 2] = {};
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    offsets[length + 1] = offsets[length] + counts[length];
  }
  const int codes = offsets[kMaxCodeLength + 1];
  std::uint16_t sorted[kMaxLiteralSymbols];
  for (int symbol = 0; symbol < count; ++symbol) {
    if (lengths[symbol] != 0) sorted[offsets[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
  }
  int maxLength = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    if (counts[length] != 0) maxLength = length;
  }

  // The main table grows by doubling, as the codes get longer: a code's
  // entries recur every 2^length indexes, so a table that holds the codes up
  // to some length stays right when it is copied after itself, and each code
  // one bit longer then takes the one index of the new width that is its
  // own. Code space that no code takes keeps the invalid entry it started
  // with; only the allowed incomplete codes leave such space.
  const std::size_t mainSize = std::size_t{1} << mainBits;
  std::size_t width = 1;
  table[0] = kInvalidEntry;
  auto widenTo = [&](int bits) {
    for (; width < (std::size_t{1} << bits); width <<= 1) std::copy(table, table + width, table + width);
  };
  std::size_t nextFree = mainSize;
  std::uint32_t currentPrefix = ~std::uint32_t{0};
  std::size_t subStart = 0;
  int subBits = 0;
  int remaining[kMaxCodeLength + 1];
  std::copy(std::begin(counts), std::end(counts), std::begin(remaining));
  int shortestLiteral = kMaxCodeLength + 1;

  std::uint32_t code = 0;
  int previousLength = 0;
  for (int k = 0; k < codes; ++k) {
    const int symbol = sorted[k];
    const int length = lengths[symbol];
    if (k > 0) code = (code + 1) << (length - previousLength);
    previousLength = length;
    const SymbolMeaning meaning = meaningOf(use, symbol);
    if (meaning.flags == kLiteralFlag) shortestLiteral = std::min(shortestLiteral, length);
    const std::uint32_t reversed = reverseBits(code, length);
    if (length <= mainBits) {
      widenTo(length);
      table[reversed] = symbolEntry(meaning, length);
    } else {
      widenTo(mainBits);
      const std::uint32_t prefix = reversed & static_cast<std::uint32_t>(mainSize - 1);
      if (prefix != currentPrefix) {
        // A new subtable, as wide as the longest code under this prefix:
        // the codes of each length fill the leftmost free code space first.
        currentPrefix = prefix;
        subBits = length - mainBits;
        int slots = 1 << subBits;
        while (mainBits + subBits < maxLength) {
          slots -= remaining[mainBits + subBits];
          if (slots <= 0) break;
          ++subBits;
          slots <<= 1;
        }
        subStart = nextFree;
        const std::size_t subSize = std::size_t{1} << subBits;
        if (subStart + subSize > capacity) return false;
        std::fill(table + subStart, table + subStart + subSize, kInvalidEntry);
        nextFree += subSize;
        table[prefix] = subtableEntry(subStart, mainBits, subBits);
      }
      const Entry entry = symbolEntry(meaning, length - mainBits);
      const std::size_t subSize = std::size_t{1} << subBits;
      for (std::size_t i = reversed >> mainBits; i < subSize; i += std::size_t{1} << (length - mainBits)) {
        table[subStart + i] = entry;
      }
    }
    --remaining[length];
  }
  widenTo(mainBits);
  // Two literals share an entry only when their codes fit in the main bits together.
  if (use == CodeUse::kLiteralsAndLengths && 2 * shortestLiteral <= mainBits) {
    pairLiterals(table, mainBits);
  }
  return true;
}

// A Huffman block's codes.
struct BlockCodes {
  const Entry* literals;
  const Entry* distances;
};

// How far a step of decoding got. A full window ends a call of the windowed
// decoder, which goes on from there on the next call.
enum class BlockStep { kMore, kEnded, kFailed, kWindowFull };

// Where the stream stands between blocks or within one.
enum class BlockState { kHeader, kStored, kHuffman, kFinished, kFailed };

// One stream being decoded. Input bits wait in a 64-bit buffer, the next bit
// lowest; above `bitCount` the buffer holds either zeros or the low bits of
// the input bytes still to come, so refilling by OR is always exact.
// The output is `size` bytes of room at `data`, `produced` of them written.
// With `growable` set, the room is that string's, grown ahead of the data up
// to `maxOutput` bytes and cut to `produced` at the end; without, it is a
// fixed window and decoding pauses when it is full. Everything the decoder
// needs to go on from there is here, the current block's codes included.
struct Inflater {
  const std::uint8_t* next = nullptr;
  const std::uint8_t* end = nullptr;
  std::uint64_t bitBuffer = 0;
  int bitCount = 0;

  char* data = nullptr;
  std::size_t produced = 0;
  std::size_t size = 0;
  std::string* growable = nullptr;
  std::size_t maxOutput = 0;

  BlockState block = BlockState::kHeader;
  bool finalBlock = false;
  std::uint32_t storedLeft = 0;
  BlockCodes codes{};
  LiteralTable dynamicLiterals;
  DistanceTable dynamicDistances;
};

std::uint64_t loadLittle64(const std::uint8_t* p) {
  std::uint64_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, p, sizeof value);
  } else {
    for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
  }
  return value;
}

// Loads whole bytes, one at a time, until more than 56 bits are pending or
// the input ends: enough for a length and a distance with all their bits.
void refillCareful(Inflater& s) {
  while (s.bitCount <= 56 && s.next != s.end) {
    s.bitBuffer |= std::uint64_t{*s.next++} << s.bitCount;
    s.bitCount += 8;
  }
}

void dropInputBits(Inflater& s, int n) {
  s.bitBuffer >>= n;
  s.bitCount -= n;
}

// An n-bit field, least significant bit first (n <= 16).
bool readBits(Inflater& s, int n, std::uint32_t& value) {
  if (s.bitCount < n) refillCareful(s);
  if (s.bitCount < n) return false;
  value = static_cast<std::uint32_t>(s.bitBuffer & lowBits(n));
  dropInputBits(s, n);
  return true;
}

// The entry for the next code, its subtable link followed; false when the
// code has no valid symbol or its bits (with any extra bits) are not all
// there. The caller has refilled and drops the entry's bits itself.
inline bool lookupCareful(Inflater& s, const Entry* table, int mainBits, Entry& entry) {
  entry = table[s.bitBuffer & lowBits(mainBits)];
  if (isSubtable(entry)) {
    if (s.bitCount < mainBits) return false;
    dropInputBits(s, mainBits);
    entry = table[valueOf(entry) + (s.bitBuffer & lowBits(codeBits(entry)))];
  }
  // Careful steps take a pair's first literal alone: its bits may be all there are.
  if (isLiteralPair(entry)) entry = firstLiteralAlone(entry);
  return !isInvalid(entry) && dropBits(entry) <= s.bitCount;
}

// Makes room for `n` more output bytes, growing geometrically up to
// maxOutput; a fixed window does not grow.
bool reserveOutput(Inflater& s, std::size_t n) {
  if (s.produced > s.maxOutput || n > s.maxOutput - s.produced) return false;
  const std::size_t needed = s.produced + n;
  if (needed <= s.size) return true;
  if (s.growable == nullptr) return false;
  std::string& output = *s.growable;
  // The first growth takes the whole capacity the caller reserved from the
  // entry's declared size, so a truthful hint means a single allocation.
  std::size_t grown = std::max({needed, output.size() * 2, output.capacity(), std::size_t{4096}});
  grown = std::min(grown, s.maxOutput);
  try {
    output.resize(grown);
  } catch (const std::bad_alloc&) {
    return false;
  }
  s.data = output.data();
  s.size = output.size();
  return true;
}

// The longest match, and what the fast loop may write before it checks the
// room again: two literal entries of up to two bytes each and a whole match
// in steps of up to 32 bytes, or three literal entries.
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kFastOutputRoom = kMaxMatch + 40;
// And it loads the input a word at a time, twice per step.
constexpr std::ptrdiff_t kFastInputRoom = 16;
// Reserved room is taken this much at a time (about a core's second-level
// cache), so that the zeros a string writes into it are still in the cache
// when the decoder overwrites them.
constexpr std::size_t kReservedStep = std::size_t{1} << 20;

// Takes capacity the string already has, so that the fast loop can run; a
// real growth waits until a byte needs it (the careful loop asks), so that a
// truthful size hint is never doubled for the last few bytes.
void takeReservedRoom(Inflater& s) {
  if (s.growable == nullptr || s.size - s.produced >= kFastOutputRoom) return;
  std::string& output = *s.growable;
  const std::size_t reserved =
      std::min({output.capacity(), s.maxOutput, s.produced + kReservedStep});
  if (reserved > output.size()) {
    output.resize(reserved);  // within the capacity: no allocation
    s.data = output.data();
    s.size = output.size();
  }
}

// Appends `length` bytes copied from `distance` bytes back, exactly; the
// caller has checked the distance against the output and made room.
void copyMatchExact(char* out, std::size_t distance, std::size_t length) {
  const char* from = out - distance;
  if (distance >= length) {
    std::memcpy(out, from, length);
  } else if (distance == 1) {
    std::memset(out, *from, length);
  } else {
    // Overlapping: the source repeats, so copy in chunks that never overlap,
    // each as long as everything copied so far.
    std::size_t left = length;
    while (left > 0) {
      const std::size_t chunk = std::min(left, static_cast<std::size_t>(out - from));
      std::memcpy(out, from, chunk);
      out += chunk;
      left -= chunk;
    }
  }
}

// The same in steps of 32, 16 or 8 bytes where the distance allows, writing
// up to 29 bytes past the match (the caller has room for them: they are
// overwritten by what follows or cut off at the end). Each step reads only
// bytes written before it.
void copyMatchFast(char* out, std::size_t distance, std::size_t length) {
  const char* from = out - distance;
  char* const stop = out + length;
  if (distance >= 16) {
    // Most matches are short: two steps without a test between them.
    std::memcpy(out, from, 16);
    std::memcpy(out + 16, from + 16, 16);
    out += 32;
    from += 32;
    while (out < stop) {
      std::memcpy(out, from, 16);
      out += 16;
      from += 16;
    }
  } else if (distance >= 8) {
    do {
      std::memcpy(out, from, 8);
      out += 8;
      from += 8;
    } while (out < stop);
  } else if (distance == 1) {
    const std::uint64_t repeated =
        static_cast<std::uint8_t>(*from) * std::uint64_t{0x0101010101010101};
    do {
      std::memcpy(out, &repeated, 8);
      out += 8;
    } while (out < stop);
  } else {
    // A short period: copy the first steps a byte at a time, until the bytes
    // one whole number of periods of at least 8 back are written; from then
    // on 8-byte steps from there repeat the pattern.
    const std::size_t period = distance * ((8 + distance - 1) / distance);
    char* const wordsFrom = out + (period - distance);
    while (out < wordsFrom) *out++ = *from++;
    from = out - period;
    while (out < stop) {
      std::memcpy(out, from, 8);
      out += 8;
      from += 8;
    }
  }
}

// Loads whole bytes from `in` until at least 56 bits are pending, by one
// 8-byte load; the bytes it loads beyond those it counts are the next ones,
// so the next load ORs the same bits in again.
void refillFast(const std::uint8_t*& in, std::uint64_t& bits, int& count) {
  bits |= loadLittle64(in) << count;
  in += (63 - count) >> 3;
  count |= 56;
}

void dropFast(std::uint64_t& bits, int& count, int n) {
  bits >>= n;
  count -= n;
}

// Whether the fast loop has the input and the output room it needs; it is
// asked first, so that a block too short for the loop costs no call.
bool fastLoopCanRun(const Inflater& s) {
  return s.end - s.next >= kFastInputRoom && s.size - s.produced >= kFastOutputRoom;
}

// Writes an entry's literal or pair (always two bytes: the room allows it)
// and moves past what it holds.
char* putLiterals(char* out, Entry e) {
  if constexpr (std::endian::native == std::endian::little) {
    const auto both = static_cast<std::uint16_t>(e >> 16);
    std::memcpy(out, &both, 2);
  } else {
    out[0] = firstLiteral(e);
    out[1] = secondLiteral(e);
  }
  return out + (isLiteralPair(e) ? 2 : 1);
}

// The bulk of a block: runs while two words of input and room for a whole
// match remain, so that neither is checked per bit or per byte. Each step
// looks up its first entry before it refills (with at least 11 bits pending,
// the main bits, the lookup is exact: a refill only adds bits above them),
// so that the lookup need not wait for the refill. After the refill at
// least 56 bits pend: enough for up to three main-table literal entries
// (11 bits each), or two and a length code from a subtable with its extra
// bits (11 + 4 + 5); a distance code with its extra bits (28) gets a refill
// of its own. The next step's entry is looked up before a match is copied.
// The caller has checked the room (fastLoopCanRun).
BlockStep decodeFast(Inflater& s, const BlockCodes& codes) {
  const std::uint8_t* in = s.next;
  const std::uint8_t* const inEnd = s.end;
  std::uint64_t bits = s.bitBuffer;
  int count = s.bitCount;
  char* const base = s.data;
  char* out = base + s.produced;
  char* const outEnd = base + s.size;
  const Entry* const literals = codes.literals;
  const Entry* const distances = codes.distances;
  constexpr std::uint64_t kLiteralMask = lowBits(kLiteralMainBits);
  constexpr std::uint64_t kDistanceMask = lowBits(kDistanceMainBits);
  auto roomLeft = [&] {
    return inEnd - in >= kFastInputRoom && static_cast<std::size_t>(outEnd - out) >= kFastOutputRoom;
  };

  BlockStep step = BlockStep::kMore;
  if (count < kLiteralMainBits) refillFast(in, bits, count);
  Entry entry = literals[bits & kLiteralMask];
  do {
    refillFast(in, bits, count);
    if (isLiteral(entry)) {
      out = putLiterals(out, entry);
      dropFast(bits, count, dropBits(entry));
      entry = literals[bits & kLiteralMask];
      if (isLiteral(entry)) {
        out = putLiterals(out, entry);
        dropFast(bits, count, dropBits(entry));
        entry = literals[bits & kLiteralMask];
        if (isLiteral(entry)) {
          out = putLiterals(out, entry);
          dropFast(bits, count, dropBits(entry));
          entry = literals[bits & kLiteralMask];
          continue;
        }
      }
    }
    if (isExceptional(entry)) {
      if (isSubtable(entry)) {
        dropFast(bits, count, kLiteralMainBits);
        entry = literals[valueOf(entry) + (bits & lowBits(codeBits(entry)))];
        if (isLiteral(entry)) {  // never a pair in a subtable
          *out++ = firstLiteral(entry);
          dropFast(bits, count, dropBits(entry));
          entry = literals[bits & kLiteralMask];
          continue;
        }
      }
      if (isEndOfBlock(entry)) {
        dropFast(bits, count, dropBits(entry));
        step = BlockStep::kEnded;
        break;
      }
      if (isExceptional(entry)) {
        step = BlockStep::kFailed;
        break;
      }
    }
    const std::size_t length = valueWithExtra(entry, bits);
    dropFast(bits, count, dropBits(entry));

    entry = distances[bits & kDistanceMask];
    refillFast(in, bits, count);
    if (isExceptional(entry)) {
      if (isSubtable(entry)) {
        dropFast(bits, count, kDistanceMainBits);
        entry = distances[valueOf(entry) + (bits & lowBits(codeBits(entry)))];
      }
      if (isExceptional(entry)) {
        step = BlockStep::kFailed;
        break;
      }
    }
    const std::size_t distance = valueWithExtra(entry, bits);
    dropFast(bits, count, dropBits(entry));
    if (distance > static_cast<std::size_t>(out - base)) {
      step = BlockStep::kFailed;
      break;
    }
    entry = literals[bits & kLiteralMask];
    copyMatchFast(out, distance, length);
    out += length;
  } while (roomLeft());
  s.next = in;
  s.bitBuffer = bits;
  s.bitCount = count;
  s.produced = static_cast<std::size_t>(out - base);
  return step;
}

// One symbol (and its match) near the end of the input or the output: every
// bit and every byte of room is checked.
BlockStep decodeCareful(Inflater& s, const BlockCodes& codes) {
  refillCareful(s);
  Entry entry;
  if (!lookupCareful(s, codes.literals, kLiteralMainBits, entry)) return BlockStep::kFailed;
  if (isLiteral(entry)) {
    if (s.produced >= s.size && !reserveOutput(s, 1)) return BlockStep::kFailed;
    s.data[s.produced++] = firstLiteral(entry);
    dropInputBits(s, dropBits(entry));
    return BlockStep::kMore;
  }
  if (isEndOfBlock(entry)) {
    dropInputBits(s, dropBits(entry));
    return BlockStep::kEnded;
  }
  const std::size_t length = valueWithExtra(entry, s.bitBuffer);
  dropInputBits(s, dropBits(entry));
  if (!lookupCareful(s, codes.distances, kDistanceMainBits, entry)) return BlockStep::kFailed;
  const std::size_t distance = valueWithExtra(entry, s.bitBuffer);
  dropInputBits(s, dropBits(entry));
  if (distance > s.produced) return BlockStep::kFailed;
  if (s.size - s.produced < length && !reserveOutput(s, length)) return BlockStep::kFailed;
  copyMatchExact(s.data + s.produced, distance, length);
  s.produced += length;
  return BlockStep::kMore;
}

// A Huffman block's data from where it stands: to its end, or in a fixed
// window until less than a whole match fits.
BlockStep decodeHuffmanData(Inflater& s) {
  for (;;) {
    takeReservedRoom(s);
    BlockStep step = fastLoopCanRun(s) ? decodeFast(s, s.codes) : BlockStep::kMore;
    if (step == BlockStep::kMore) {
      if (s.growable == nullptr && s.size - s.produced < kMaxMatch) return BlockStep::kWindowFull;
      step = decodeCareful(s, s.codes);
    }
    if (step != BlockStep::kMore) return step;
  }
}

bool readStoredHeader(Inflater& s) {
  // The block starts at the next byte boundary: drop the rest of the
  // header's byte and give back the whole bytes loaded ahead.
  dropInputBits(s, s.bitCount & 7);
  s.next -= s.bitCount >> 3;
  s.bitBuffer = 0;
  s.bitCount = 0;
  auto readLittle16 = [&s]() -> std::uint32_t {
    if (s.end - s.next < 2) return 0;
    const std::uint32_t value = s.next[0] | (std::uint32_t{s.next[1]} << 8);
    s.next += 2;
    return value;
  };
  const std::uint32_t length = readLittle16();
  const std::uint32_t complement = readLittle16();
  if ((length ^ complement) != 0xFFFF) return false;
  if (static_cast<std::size_t>(s.end - s.next) < length) return false;
  s.storedLeft = length;
  return true;
}

// A stored block's bytes from where it stands: all of them, or as many as
// a fixed window has room for.
BlockStep copyStoredData(Inflater& s) {
  std::size_t n = s.storedLeft;
  if (s.growable != nullptr) {
    if (!reserveOutput(s, n)) return BlockStep::kFailed;
  } else {
    n = std::min(n, s.size - s.produced);
  }
  if (n > 0) std::memcpy(s.data + s.produced, s.next, n);
  s.produced += n;
  s.next += n;
  s.storedLeft -= static_cast<std::uint32_t>(n);
  return s.storedLeft == 0 ? BlockStep::kEnded : BlockStep::kWindowFull;
}

// The fixed codes never change: built once, on first use (a function-local
// static is initialised once even when several threads get there together).
struct FixedTables {
  LiteralTable literals;
  DistanceTable distances;
};

FixedTables buildFixedTables() {
  FixedTables tables;
  std::uint8_t lengths[kMaxLiteralSymbols];
  std::fill(lengths, lengths + 144, 8);
  std::fill(lengths + 144, lengths + 256, 9);
  std::fill(lengths + 256, lengths + 280, 7);
  std::fill(lengths + 280, lengths + 288, 8);
  buildDecodeTable(tables.literals.entries, kLiteralTableSize, kLiteralMainBits, lengths,
                   kMaxLiteralSymbols, CodeUse::kLiteralsAndLengths);
  std::fill(lengths, lengths + kMaxDistanceSymbols, 5);
  buildDecodeTable(tables.distances.entries, kDistanceTableSize, kDistanceMainBits, lengths,
                   kMaxDistanceSymbols, CodeUse::kDistances);
  return tables;
}

const FixedTables& fixedTables() {
  static const FixedTables tables = buildFixedTables();
  return tables;
}

// The literal/length and distance code lengths of a dynamic block, sent with
// the code-length code; every repeat must stay inside the list and a 16 must
// have a length to repeat.
bool readCodeLengths(Inflater& s, const CodeLengthTable& table, std::uint8_t* lengths,
                     std::uint32_t total) {
  std::uint32_t filled = 0;
  while (filled < total) {
    refillCareful(s);
    Entry entry;
    if (!lookupCareful(s, table.entries, kCodeLengthMainBits, entry)) return false;
    dropInputBits(s, dropBits(entry));
    const std::uint32_t symbol = valueOf(entry);
    if (symbol < 16) {
      lengths[filled++] = static_cast<std::uint8_t>(symbol);
      continue;
    }
    std::uint32_t repeat = 0;
    std::uint8_t value = 0;
    if (symbol == 16) {
      if (filled == 0 || !readBits(s, 2, repeat)) return false;
      repeat += 3;
      value = lengths[filled - 1];
    } else if (symbol == 17) {
      if (!readBits(s, 3, repeat)) return false;
      repeat += 3;
    } else {
      if (!readBits(s, 7, repeat)) return false;
      repeat += 11;
    }
    if (repeat > total - filled) return false;
    std::fill(lengths + filled, lengths + filled + repeat, value);
    filled += repeat;
  }
  return true;
}

// A dynamic block's header: the code-length code, the code lengths sent with
// it, and from them the block's two codes.
bool readDynamicBlockCodes(Inflater& s) {
  std::uint32_t literalCount = 0, distanceCount = 0, codeLengthCount = 0;
  if (!readBits(s, 5, literalCount) || !readBits(s, 5, distanceCount) ||
      !readBits(s, 4, codeLengthCount)) {
    return false;
  }
  literalCount += 257;
  distanceCount += 1;
  codeLengthCount += 4;
  if (literalCount > 286 || distanceCount > 30) return false;

  std::uint8_t codeLengthLengths[kCodeLengthSymbols] = {};
  for (std::uint32_t i = 0; i < codeLengthCount; ++i) {
    std::uint32_t length = 0;
    if (!readBits(s, 3, length)) return false;
    codeLengthLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(length);
  }
  CodeLengthTable codeLengths;
  if (!buildDecodeTable(codeLengths.entries, kCodeLengthTableSize, kCodeLengthMainBits,
                        codeLengthLengths, kCodeLengthSymbols, CodeUse::kCodeLengths)) {
    return false;
  }

  std::uint8_t lengths[286 + 30] = {};
  if (!readCodeLengths(s, codeLengths, lengths, literalCount + distanceCount)) return false;
  // A block that cannot end is no block.
  if (lengths[kEndOfBlock] == 0) return false;

  if (!buildDecodeTable(s.dynamicLiterals.entries, kLiteralTableSize, kLiteralMainBits, lengths,
                        static_cast<int>(literalCount), CodeUse::kLiteralsAndLengths) ||
      !buildDecodeTable(s.dynamicDistances.entries, kDistanceTableSize, kDistanceMainBits,
                        lengths + literalCount, static_cast<int>(distanceCount),
                        CodeUse::kDistances)) {
    return false;
  }
  s.codes = {s.dynamicLiterals.entries, s.dynamicDistances.entries};
  return true;
}

// A block's header, up to where its data starts.
bool readBlockHeader(Inflater& s) {
  std::uint32_t isFinal = 0, type = 0;
  if (!readBits(s, 1, isFinal) || !readBits(s, 2, type)) return false;
  s.finalBlock = isFinal != 0;
  switch (type) {
    case 0:
      s.block = BlockState::kStored;
      return readStoredHeader(s);
    case 1: {
      const FixedTables& fixed = fixedTables();
      s.codes = {fixed.literals.entries, fixed.distances.entries};
      s.block = BlockState::kHuffman;
      return true;
    }
    case 2:
      s.block = BlockState::kHuffman;
      return readDynamicBlockCodes(s);
    default:
      return false;
  }
}

// Decodes blocks from where the stream stands: kEnded once the final block
// has ended, kFailed on damage, kWindowFull when a fixed window is full.
BlockStep decodeBlocks(Inflater& s) {
  for (;;) {
    BlockStep step = BlockStep::kMore;
    switch (s.block) {
      case BlockState::kHeader:
        if (!readBlockHeader(s)) s.block = BlockState::kFailed;
        continue;
      case BlockState::kStored: step = copyStoredData(s); break;
      case BlockState::kHuffman: step = decodeHuffmanData(s); break;
      case BlockState::kFinished: return BlockStep::kEnded;
      case BlockState::kFailed: return BlockStep::kFailed;
    }
    if (step == BlockStep::kWindowFull) return step;
    if (step == BlockStep::kFailed) {
      s.block = BlockState::kFailed;
    } else {
      s.block = s.finalBlock ? BlockState::kFinished : BlockState::kHeader;
    }
  }
}

// A back-reference reaches at most this far, so a window keeps this much.
constexpr std::size_t kHistory = 32768;
constexpr std::size_t kMinPieceSize = 1024;

}  // namespace

bool inflate(const std::uint8_t* input, std::size_t length, std::string& output,
             std::size_t maxOutput) {
  Inflater s;
  s.next = input;
  s.end = input + length;
  s.data = output.data();
  s.produced = output.size();
  s.size = output.size();
  s.growable = &output;
  s.maxOutput = maxOutput;
  const bool ok = decodeBlocks(s) == BlockStep::kEnded;
  output.resize(s.produced);
  return ok;
}

struct InflateStreamState {
  Inflater inflater;
  std::vector<char> window;
  std::size_t pieceSize = 0;
};

InflateStream::InflateStream(const std::uint8_t* input, std::size_t length, std::size_t pieceSize)
    : state(std::make_unique<InflateStreamState>()) {
  state->pieceSize = std::max(pieceSize, kMinPieceSize);
  // Twice the history, so that it is moved down only once per 32 KiB of
  // output at least, however small the pieces.
  state->window.resize(2 * kHistory + state->pieceSize);
  Inflater& s = state->inflater;
  s.next = input;
  s.end = input + length;
  s.data = state->window.data();
  s.maxOutput = SIZE_MAX;
}

InflateStream::~InflateStream() = default;
InflateStream::InflateStream(InflateStream&&) noexcept = default;
InflateStream& InflateStream::operator=(InflateStream&&) noexcept = default;

InflateProgress inflateNext(InflateStream& stream, std::string_view& piece) {
  InflateStreamState& state = *stream.state;
  Inflater& s = state.inflater;
  piece = {};
  if (s.block == BlockState::kFinished) return InflateProgress::kFinished;
  if (s.block == BlockState::kFailed) return InflateProgress::kFailed;
  // When the next piece would not fit, keep only what a back-reference can
  // still reach.
  if (s.produced + state.pieceSize > state.window.size()) {
    std::memmove(s.data, s.data + (s.produced - kHistory), kHistory);
    s.produced = kHistory;
  }
  const std::size_t start = s.produced;
  s.size = start + state.pieceSize;
  const BlockStep step = decodeBlocks(s);
  if (step == BlockStep::kFailed) return InflateProgress::kFailed;
  piece = std::string_view(s.data + start, s.produced - start);
  return step == BlockStep::kEnded ? InflateProgress::kFinished : InflateProgress::kPiece;
}
