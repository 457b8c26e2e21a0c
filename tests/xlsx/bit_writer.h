#pragma once
// Writes DEFLATE bit streams by hand, so the decoder's tests can state every bit of a block.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Fields go least significant bit first, Huffman codes most significant bit first, as RFC 1951 lays
// them out.

struct BitWriter {
  std::vector<std::uint8_t> bytes;
  int bitsInLast = 8;  // bits used in bytes.back(); 8 means start a new byte

  void bit(unsigned value) {
    if (bitsInLast == 8) {
      bytes.push_back(0);
      bitsInLast = 0;
    }
    bytes.back() = static_cast<std::uint8_t>(bytes.back() | ((value & 1u) << bitsInLast));
    ++bitsInLast;
  }
  // An n-bit field, least significant bit first.
  BitWriter& field(unsigned value, int n) {
    for (int i = 0; i < n; ++i) bit(value >> i);
    return *this;
  }
  // A Huffman code of `length` bits, most significant bit first.
  BitWriter& code(unsigned value, int length) {
    for (int i = length - 1; i >= 0; --i) bit(value >> i);
    return *this;
  }
  // Pads the current byte with zero bits.
  BitWriter& align() {
    bitsInLast = 8;
    return *this;
  }
  BitWriter& raw(const std::string& data) {
    align();
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
  }
  BitWriter& rawByte(std::uint8_t value) {
    align();
    bytes.push_back(value);
    return *this;
  }
  BitWriter& header(bool final, unsigned type) { return field(final ? 1 : 0, 1).field(type, 2); }
  // A stored block's LEN, NLEN and data, starting at the next byte boundary.
  BitWriter& storedBody(const std::string& data) {
    align();
    const unsigned len = static_cast<unsigned>(data.size());
    rawByte(static_cast<std::uint8_t>(len & 0xFF))
        .rawByte(static_cast<std::uint8_t>((len >> 8) & 0xFF))
        .rawByte(static_cast<std::uint8_t>(~len & 0xFF))
        .rawByte(static_cast<std::uint8_t>((~len >> 8) & 0xFF));
    return raw(data);
  }
};

// Canonical codes for a list of code lengths (RFC 1951, 3.2.2): codes[s] is
// the code of symbol s, or 0 when lengths[s] is 0.
inline std::vector<unsigned> canonicalCodes(const std::vector<int>& lengths) {
  unsigned counts[16] = {};
  for (int length : lengths) {
    if (length > 0) ++counts[static_cast<std::size_t>(length)];
  }
  unsigned next[16] = {};
  unsigned code = 0;
  for (int bits = 1; bits <= 15; ++bits) {
    code = (code + counts[bits - 1]) << 1;
    next[bits] = code;
  }
  std::vector<unsigned> codes(lengths.size(), 0);
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    if (lengths[s] > 0) codes[s] = next[static_cast<std::size_t>(lengths[s])]++;
  }
  return codes;
}

// RFC 1951 length and distance symbols with their extra bits.
struct CodedValue {
  int symbol;
  int extraBits;
  unsigned extra;
};

inline CodedValue lengthSymbol(int length) {
  static const int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  for (int i = 28; i >= 0; --i) {
    if (length >= base[i]) return {257 + i, extra[i], static_cast<unsigned>(length - base[i])};
  }
  return {-1, 0, 0};
}

inline CodedValue distanceSymbol(int distance) {
  static const int base[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                               33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                               1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
  for (int i = 29; i >= 0; --i) {
    if (distance >= base[i]) {
      return {i, i < 4 ? 0 : i / 2 - 1, static_cast<unsigned>(distance - base[i])};
    }
  }
  return {-1, 0, 0};
}

// The fixed literal/length code of RFC 1951, 3.2.6.
inline void fixedLiteral(BitWriter& w, int symbol) {
  const unsigned s = static_cast<unsigned>(symbol);
  if (s < 144) {
    w.code(0x30 + s, 8);
  } else if (s < 256) {
    w.code(0x190 + (s - 144), 9);
  } else if (s < 280) {
    w.code(s - 256, 7);
  } else {
    w.code(0xC0 + (s - 280), 8);
  }
}

inline void fixedText(BitWriter& w, const std::string& text) {
  for (char c : text) fixedLiteral(w, static_cast<unsigned char>(c));
}

// A back-reference in a fixed block.
inline void fixedCopy(BitWriter& w, int length, int distance) {
  const CodedValue l = lengthSymbol(length);
  fixedLiteral(w, l.symbol);
  w.field(l.extra, l.extraBits);
  const CodedValue d = distanceSymbol(distance);
  w.code(static_cast<unsigned>(d.symbol), 5);
  w.field(d.extra, d.extraBits);
}

// One step of a dynamic block's code-length list: a symbol 0..18 and, for
// 16, 17 and 18, the value of its extra bits.
struct LengthStep {
  int symbol;
  unsigned extra = 0;
};

inline std::vector<LengthStep> plainLengths(const std::vector<int>& lengths) {
  std::vector<LengthStep> steps;
  for (int length : lengths) steps.push_back({length});
  return steps;
}

// Code-length codes for dynamicHeader, one length per code-length symbol
// 0..18. The complete one gives 4 bits to 0..12 and 5 bits to 13..18; the
// incomplete one gives every symbol 5 bits, leaving 13 of the 32 codes unused.
inline std::vector<int> completeCodeLengthCode() {
  std::vector<int> lengths(19, 4);
  for (int s = 13; s < 19; ++s) lengths[static_cast<std::size_t>(s)] = 5;
  return lengths;
}

inline std::vector<int> incompleteCodeLengthCode() { return std::vector<int>(19, 5); }

// A dynamic block header: all 19 code-length code lengths, then the steps
// written with that code.
inline void dynamicHeader(BitWriter& w, bool final, int hlit, int hdist,
                          const std::vector<LengthStep>& steps,
                          const std::vector<int>& codeLengthCode = completeCodeLengthCode()) {
  static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  const std::vector<unsigned> codes = canonicalCodes(codeLengthCode);
  w.header(final, 2);
  w.field(static_cast<unsigned>(hlit - 257), 5);
  w.field(static_cast<unsigned>(hdist - 1), 5);
  w.field(19 - 4, 4);
  for (int symbol : order) w.field(static_cast<unsigned>(codeLengthCode[static_cast<std::size_t>(symbol)]), 3);
  for (const LengthStep& step : steps) {
    const std::size_t s = static_cast<std::size_t>(step.symbol);
    w.code(codes[s], codeLengthCode[s]);
    if (step.symbol == 16) w.field(step.extra, 2);
    if (step.symbol == 17) w.field(step.extra, 3);
    if (step.symbol == 18) w.field(step.extra, 7);
  }
}

// A dynamic block's two codes, as lengths per symbol, and the writing of
// symbols with them.
struct DynamicCodes {
  std::vector<int> literalLengths;   // hlit entries
  std::vector<int> distanceLengths;  // hdist entries
  std::vector<unsigned> literalCodes;
  std::vector<unsigned> distanceCodes;

  DynamicCodes(std::vector<int> literals, std::vector<int> distances)
      : literalLengths(std::move(literals)), distanceLengths(std::move(distances)) {
    literalCodes = canonicalCodes(literalLengths);
    distanceCodes = canonicalCodes(distanceLengths);
  }
  void header(BitWriter& w, bool final,
              const std::vector<int>& codeLengthCode = completeCodeLengthCode()) const {
    std::vector<int> all = literalLengths;
    all.insert(all.end(), distanceLengths.begin(), distanceLengths.end());
    dynamicHeader(w, final, static_cast<int>(literalLengths.size()),
                  static_cast<int>(distanceLengths.size()), plainLengths(all), codeLengthCode);
  }
  void literal(BitWriter& w, int symbol) const {
    const std::size_t s = static_cast<std::size_t>(symbol);
    w.code(literalCodes[s], literalLengths[s]);
  }
  void copy(BitWriter& w, int length, int distance) const {
    const CodedValue l = lengthSymbol(length);
    literal(w, l.symbol);
    w.field(l.extra, l.extraBits);
    const CodedValue d = distanceSymbol(distance);
    const std::size_t ds = static_cast<std::size_t>(d.symbol);
    w.code(distanceCodes[ds], distanceLengths[ds]);
    w.field(d.extra, d.extraBits);
  }
};

// Code lengths for `count` symbols with the given (symbol, length) pairs set.
inline std::vector<int> lengthsWith(int count, const std::vector<std::pair<int, int>>& set) {
  std::vector<int> lengths(static_cast<std::size_t>(count), 0);
  for (const auto& [symbol, length] : set) lengths[static_cast<std::size_t>(symbol)] = length;
  return lengths;
}
