// Pieces of a stored or deflated archive entry, with the size and CRC-32 checked over the stream.
#include "xlsx/part_stream.h"

#include <algorithm>
#include <new>

#include "xlsx/crc32.h"

namespace {

// Hands out an entry's bytes in pieces while a running size and CRC-32 are kept in the stream.
// openPartStream comes first and picks the path: a deflated entry gets an inflater, a stored one
// is sliced straight from the archive's bytes. nextPartPiece is then called until it answers
// kVerified or kFailed. Either answer sets `ended`, after which further calls fail with an empty
// piece.
constexpr std::uint16_t kMethodDeflate = 8;

// The first outcome stands: a call after the end changes no fault, so a verified stream keeps
// None.
PartPiece fail(PartStream& stream, std::string_view& piece, ReadFault fault) {
  if (!stream.ended) stream.fault = fault;
  stream.ended = true;
  piece = {};
  return PartPiece::kFailed;
}

// Adds a piece to the checks; the part fails as soon as it passes its size.
bool account(PartStream& stream, std::string_view piece) {
  stream.delivered += piece.size();
  if (stream.delivered > stream.entry->uncompressedSize) return false;
  stream.crc = updateCrc32(stream.crc, reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
  return true;
}

bool matchesEntry(const PartStream& stream) {
  return stream.delivered == stream.entry->uncompressedSize && stream.crc == stream.entry->crc32;
}

PartPiece nextStoredPiece(PartStream& stream, std::string_view& piece) {
  // 150000 stored bytes come as 65536, 65536 and 18928; an empty entry goes directly to the final
  // check with an empty piece.
  const std::size_t size = stream.entry->compressedSize;
  const std::size_t length = std::min(kPartPieceSize, size - stream.storedOffset);
  piece = std::string_view(reinterpret_cast<const char*>(stream.data) + stream.storedOffset, length);
  stream.storedOffset += length;
  if (!account(stream, piece)) return fail(stream, piece, ReadFault::CrcMismatch);
  if (stream.storedOffset < size) return PartPiece::kPiece;
  if (!matchesEntry(stream)) return fail(stream, piece, ReadFault::CrcMismatch);
  stream.ended = true;
  return PartPiece::kVerified;
}

}  // namespace

ReadFault openPartStream(const ZipArchive& archive, std::string_view name, PartStream& stream) {
  stream = PartStream{};
  const ZipEntry* entry = archive.findPart(name);
  if (entry == nullptr) return ReadFault::MissingSheet;
  // Where the data lie first, then how they are stored, as the whole-part
  // reading asks: an entry with both faults gives the same one either way.
  const std::uint8_t* data = nullptr;
  if (const ReadFault fault = archive.entryData(*entry, data); fault != ReadFault::None)
    return fault;
  if (const ReadFault fault = entryMethodFault(*entry); fault != ReadFault::None) return fault;
  stream.entry = entry;
  stream.data = data;
  try {
    if (entry->method == kMethodDeflate) stream.inflater.emplace(data, entry->compressedSize, kPartPieceSize);
  } catch (const std::bad_alloc&) {
    stream.entry = nullptr;
    return ReadFault::OutOfMemory;
  }
  return ReadFault::None;
}

PartPiece nextPartPiece(PartStream& stream, std::string_view& piece) {
  if (stream.ended || stream.entry == nullptr) return fail(stream, piece, ReadFault::MissingSheet);
  if (!stream.inflater) return nextStoredPiece(stream, piece);
  const InflateProgress progress = inflateNext(*stream.inflater, piece);
  if (progress == InflateProgress::kFailed) return fail(stream, piece, ReadFault::DamagedData);
  // Past the declared size, as the whole-part reading's decoder stops.
  if (!account(stream, piece)) return fail(stream, piece, ReadFault::DamagedData);
  if (progress == InflateProgress::kPiece) return PartPiece::kPiece;
  // The last piece is already counted here, so a stream that ends short of its declared size is
  // caught too.
  if (!matchesEntry(stream)) return fail(stream, piece, ReadFault::CrcMismatch);
  stream.ended = true;
  return PartPiece::kVerified;
}
