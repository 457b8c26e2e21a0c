#pragma once
// Raw DEFLATE (RFC 1951) decoder: whole streams into a growing byte string.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// No genuine workbook part comes near this; a crafted stream that would inflate
// beyond it is rejected like any damaged one, so peak memory stays bounded.
inline constexpr std::size_t kMaxInflatedSize = std::size_t{1} << 30;  // 1 GiB

// Appends the decoded bytes to `output`. True when a final block was decoded
// completely; false on any error or when the output would exceed `maxOutput`
// (then `output` holds a partial result that the caller discards).
bool inflate(const std::uint8_t* input, std::size_t length, std::string& output,
             std::size_t maxOutput = kMaxInflatedSize);

// A stream decoded a piece at a time, for readers that use the bytes as they
// come: the input is held whole by the caller (it must outlive the stream),
// the output only in a window of twice the 32 KiB that the stream may still
// refer back to and one piece.
struct InflateStreamState;

struct InflateStream {
  InflateStream(const std::uint8_t* input, std::size_t length, std::size_t pieceSize = 65536);
  ~InflateStream();
  InflateStream(InflateStream&&) noexcept;
  InflateStream& operator=(InflateStream&&) noexcept;

  std::unique_ptr<InflateStreamState> state;
};

enum class InflateProgress {
  kPiece,     // `piece` holds the next bytes; more follow
  kFinished,  // the final block ended; `piece` holds the last bytes (maybe none)
  kFailed,    // the stream is damaged or cut; `piece` is empty
};

// The next piece of the output, at most pieceSize bytes (pieces below 1 KiB
// are taken as 1 KiB); it stays valid until the next call. Once finished or
// failed, every further call answers the same with an empty piece.
InflateProgress inflateNext(InflateStream& stream, std::string_view& piece);
