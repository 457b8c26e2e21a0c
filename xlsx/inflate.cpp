#include "xlsx/inflate.h"

#include <algorithm>
#include <cstring>
#include <new>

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
constexpr int kEndOfBlock = 256;

// One stream being decoded. The output string is grown ahead of the data and
// written through `data`; `produced` is the real length, set on the string at
// the end, so the per-byte path has no size bookkeeping of the string's own.
struct Inflater {
  BitReader in;
  std::string& output;
  std::size_t produced;
  std::size_t maxOutput;
  char* data;
};

// Loads input bytes, one at a time, until at least `n` bits are pending
// (n <= 16); at most 7 bits are left over once the field is taken.
bool needBits(BitReader& in, int n) {
  while (in.bitCount < n) {
    if (in.next == in.end) return false;
    in.bitBuffer |= std::uint32_t{*in.next++} << in.bitCount;
    in.bitCount += 8;
  }
  return true;
}

// An n-bit field, least significant bit first (n <= 16).
bool readBits(BitReader& in, int n, std::uint32_t& value) {
  if (!needBits(in, n)) return false;
  value = in.bitBuffer & ((std::uint32_t{1} << n) - 1);
  in.bitBuffer >>= n;
  in.bitCount -= n;
  return true;
}

// Makes room for `n` more output bytes, growing geometrically up to maxOutput.
bool reserveOutput(Inflater& s, std::size_t n) {
  if (s.produced > s.maxOutput || n > s.maxOutput - s.produced) return false;
  const std::size_t needed = s.produced + n;
  if (needed <= s.output.size()) return true;
  // The first growth takes the whole capacity the caller reserved from the
  // entry's declared size, so a truthful hint means a single allocation.
  std::size_t grown =
      std::max({needed, s.output.size() * 2, s.output.capacity(), std::size_t{4096}});
  grown = std::min(grown, s.maxOutput);
  try {
    s.output.resize(grown);
  } catch (const std::bad_alloc&) {
    return false;
  }
  s.data = s.output.data();
  return true;
}

bool buildHuffmanTable(HuffmanTable& table, const std::uint8_t* lengths, int count) {
  if (count < 0 || count > kMaxLiteralSymbols) return false;
  std::fill(std::begin(table.counts), std::end(table.counts), 0);
  std::fill(std::begin(table.firstCode), std::end(table.firstCode), 0);
  std::fill(std::begin(table.firstIndex), std::end(table.firstIndex), 0);
  for (int symbol = 0; symbol < count; ++symbol) {
    if (lengths[symbol] > kMaxCodeLength) return false;
    if (lengths[symbol] != 0) ++table.counts[lengths[symbol]];
  }
  // More codes of some length than the code space holds: over-subscribed.
  std::uint32_t code = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    table.firstCode[length] = static_cast<std::uint16_t>(code);
    code = (code + table.counts[length]) * 2;
    if (code > 65536) return false;
  }
  std::uint16_t index = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    table.firstIndex[length] = index;
    index = static_cast<std::uint16_t>(index + table.counts[length]);
  }
  std::uint16_t written[16] = {};
  for (int symbol = 0; symbol < count; ++symbol) {
    const int length = lengths[symbol];
    if (length != 0) {
      table.symbols[table.firstIndex[length] + written[length]++] =
          static_cast<std::uint16_t>(symbol);
    }
  }
  return true;
}

// The next symbol of `table`, read one bit at a time most significant bit
// first; -1 when no code matches within 15 bits or the input runs out. A byte
// is loaded only when the pending bits are used up, and the reader state is
// kept in locals for the loop.
int decodeSymbol(BitReader& in, const HuffmanTable& table) {
  std::uint32_t buffer = in.bitBuffer;
  int count = in.bitCount;
  int code = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    if (count == 0) {
      if (in.next == in.end) break;
      buffer = *in.next++;
      count = 8;
    }
    code |= static_cast<int>(buffer & 1);
    buffer >>= 1;
    --count;
    const int offset = code - table.firstCode[length];
    if (offset < table.counts[length]) {
      in.bitBuffer = buffer;
      in.bitCount = count;
      return table.symbols[table.firstIndex[length] + offset];
    }
    code <<= 1;
  }
  in.bitBuffer = buffer;
  in.bitCount = count;
  return -1;
}

// Appends `length` bytes copied from `distance` bytes back; the caller has
// checked the distance against the output and made room.
void copyBackReference(char* out, std::size_t distance, std::size_t length) {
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

bool decodeBlockData(Inflater& s, const HuffmanTable& literals, const HuffmanTable& distances) {
  for (;;) {
    const int symbol = decodeSymbol(s.in, literals);
    if (symbol < 0) return false;
    if (symbol < kEndOfBlock) {
      if (s.produced >= s.output.size() && !reserveOutput(s, 1)) return false;
      s.data[s.produced++] = static_cast<char>(symbol);
      continue;
    }
    if (symbol == kEndOfBlock) return true;
    if (symbol > 285) return false;

    std::uint32_t extra = 0;
    if (!readBits(s.in, kLengthExtra[symbol - 257], extra)) return false;
    const std::size_t length = kLengthBase[symbol - 257] + extra;

    const int distanceSymbol = decodeSymbol(s.in, distances);
    if (distanceSymbol < 0 || distanceSymbol >= 30) return false;
    if (!readBits(s.in, kDistanceExtra[distanceSymbol], extra)) return false;
    const std::size_t distance = kDistanceBase[distanceSymbol] + extra;
    if (distance > s.produced) return false;

    // Room already grown (never beyond maxOutput) needs no further check.
    if (s.output.size() - s.produced < length && !reserveOutput(s, length)) return false;
    copyBackReference(s.data + s.produced, distance, length);
    s.produced += length;
  }
}

bool decodeStoredBlock(Inflater& s) {
  // Bits are loaded a byte at a time on demand, so what is pending is only the
  // rest of the header's byte: drop it, and LEN starts at the next byte.
  s.in.bitBuffer = 0;
  s.in.bitCount = 0;
  auto readLittle16 = [&s]() -> std::uint32_t {
    if (s.in.end - s.in.next < 2) return 0;
    const std::uint32_t value = s.in.next[0] | (std::uint32_t{s.in.next[1]} << 8);
    s.in.next += 2;
    return value;
  };
  const std::uint32_t length = readLittle16();
  const std::uint32_t complement = readLittle16();
  if ((length ^ complement) != 0xFFFF) return false;
  if (static_cast<std::size_t>(s.in.end - s.in.next) < length) return false;
  if (!reserveOutput(s, length)) return false;
  if (length > 0) std::memcpy(s.data + s.produced, s.in.next, length);
  s.produced += length;
  s.in.next += length;
  return true;
}

// The fixed codes never change: built once, on first use (a function-local
// static is initialised once even when several threads get there together).
// Building them per block made a stream of empty fixed blocks cost a table
// build every ten bits.
struct FixedTables {
  HuffmanTable literals;
  HuffmanTable distances;
};

FixedTables buildFixedTables() {
  FixedTables tables;
  std::uint8_t lengths[kMaxLiteralSymbols];
  std::fill(lengths, lengths + 144, 8);
  std::fill(lengths + 144, lengths + 256, 9);
  std::fill(lengths + 256, lengths + 280, 7);
  std::fill(lengths + 280, lengths + 288, 8);
  buildHuffmanTable(tables.literals, lengths, kMaxLiteralSymbols);
  std::fill(lengths, lengths + kMaxDistanceSymbols, 5);
  buildHuffmanTable(tables.distances, lengths, kMaxDistanceSymbols);
  return tables;
}

const FixedTables& fixedTables() {
  static const FixedTables tables = buildFixedTables();
  return tables;
}

bool decodeFixedBlock(Inflater& s) {
  const FixedTables& fixed = fixedTables();
  return decodeBlockData(s, fixed.literals, fixed.distances);
}

bool readDynamicTables(Inflater& s) {
  std::uint32_t literalCount = 0, distanceCount = 0, codeLengthCount = 0;
  if (!readBits(s.in, 5, literalCount) || !readBits(s.in, 5, distanceCount) ||
      !readBits(s.in, 4, codeLengthCount)) {
    return false;
  }
  literalCount += 257;
  distanceCount += 1;
  codeLengthCount += 4;
  if (literalCount > 286 || distanceCount > 30) return false;

  std::uint8_t lengths[286 + 30] = {};
  for (std::uint32_t i = 0; i < codeLengthCount; ++i) {
    std::uint32_t length = 0;
    if (!readBits(s.in, 3, length)) return false;
    lengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(length);
  }
  HuffmanTable codeLengths;
  if (!buildHuffmanTable(codeLengths, lengths, 19)) return false;

  const std::uint32_t total = literalCount + distanceCount;
  std::fill(std::begin(lengths), std::end(lengths), 0);
  std::uint8_t previous = 0;
  std::uint32_t filled = 0;
  while (filled < total) {
    const int symbol = decodeSymbol(s.in, codeLengths);
    if (symbol < 0) return false;
    if (symbol < 16) {
      previous = static_cast<std::uint8_t>(symbol);
      lengths[filled++] = previous;
      continue;
    }
    std::uint32_t repeat = 0;
    std::uint8_t value = 0;
    if (symbol == 16) {
      if (!readBits(s.in, 2, repeat)) return false;
      repeat += 3;
      value = previous;
    } else if (symbol == 17) {
      if (!readBits(s.in, 3, repeat)) return false;
      repeat += 3;
      previous = 0;
    } else {
      if (!readBits(s.in, 7, repeat)) return false;
      repeat += 11;
      previous = 0;
    }
    // A repeat running past the list is cut at its end.
    while (repeat-- > 0 && filled < total) lengths[filled++] = value;
  }

  HuffmanTable literals, distances;
  if (!buildHuffmanTable(literals, lengths, static_cast<int>(literalCount))) return false;
  if (!buildHuffmanTable(distances, lengths + literalCount, static_cast<int>(distanceCount))) {
    return false;
  }
  return decodeBlockData(s, literals, distances);
}

bool inflateBlocks(Inflater& s) {
  for (;;) {
    std::uint32_t final = 0, type = 0;
    if (!readBits(s.in, 1, final) || !readBits(s.in, 2, type)) return false;
    bool ok = false;
    switch (type) {
      case 0: ok = decodeStoredBlock(s); break;
      case 1: ok = decodeFixedBlock(s); break;
      case 2: ok = readDynamicTables(s); break;
      default: ok = false; break;
    }
    if (!ok) return false;
    if (final) return true;
  }
}

}  // namespace

bool inflate(const std::uint8_t* input, std::size_t length, std::string& output,
             std::size_t maxOutput) {
  Inflater s{BitReader{input, input + length, 0, 0}, output, output.size(), maxOutput,
             output.data()};
  const bool ok = inflateBlocks(s);
  output.resize(s.produced);
  return ok;
}
