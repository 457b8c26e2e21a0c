// Any byte string as a raw DEFLATE stream: the decoder stays within the input and agrees with zlib.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "xlsx/inflate.h"

// A success must be a complete final block, and the decoder must agree with zlib on every stream,
// both on whether it is valid and on the bytes it makes, whole and decoded in pieces.

namespace {

// Enough for any stream of the fuzzer's lengths that means something; both
// decoders count a stream that makes more as failed.
constexpr std::size_t kCompareLimit = std::size_t{1} << 21;

// zlib's answer, its output grown as it fills (up to the limit).
bool zlibInflate(const std::uint8_t* data, std::size_t size, std::string& output) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) __builtin_trap();
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  output.resize(4096);
  int rc = Z_OK;
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(output.data() + z.total_out);
    z.avail_out = static_cast<uInt>(output.size() - z.total_out);
    rc = inflate(&z, Z_FINISH);
    if (rc != Z_BUF_ERROR || z.avail_out != 0 || output.size() >= kCompareLimit) break;
    output.resize(std::min(output.size() * 2, kCompareLimit));
  }
  output.resize(z.total_out);
  inflateEnd(&z);
  return rc == Z_STREAM_END;
}

// The stream decoded in pieces of a size the input chooses, up to the limit.
bool inflateInPieces(const std::uint8_t* data, std::size_t size, std::string& output) {
  const std::size_t pieceSize = 1024 + (size > 0 ? data[size - 1] * std::size_t{13} : 0);
  InflateStream stream(data, size, pieceSize);
  std::string_view piece;
  InflateProgress progress;
  while ((progress = inflateNext(stream, piece)) == InflateProgress::kPiece) {
    if (piece.empty() || piece.size() > pieceSize) __builtin_trap();
    output.append(piece);
    if (output.size() > kCompareLimit) return false;
  }
  output.append(piece);
  return progress == InflateProgress::kFinished && output.size() <= kCompareLimit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string output;
  const bool ok = inflate(data, size, output, kCompareLimit);
  std::string reference;
  const bool referenceOk = zlibInflate(data, size, reference);
  if (ok != referenceOk || (ok && output != reference)) __builtin_trap();
  std::string pieces;
  const bool piecesOk = inflateInPieces(data, size, pieces);
  if (piecesOk != ok || (ok && pieces != output)) __builtin_trap();
  // A small limit exercises the bound: it must fail, not overrun.
  std::string limited;
  if (inflate(data, size, limited, 100) && limited.size() > 100) __builtin_trap();
  return 0;
}
