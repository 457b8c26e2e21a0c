#pragma once
// A part's bytes a piece at a time, checked against the directory's size and CRC-32 as they pass.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "xlsx/inflate.h"
#include "xlsx/zip_archive.h"

// The archive must outlive the stream.
struct PartStream {
  const ZipEntry* entry = nullptr;
  const std::uint8_t* data = nullptr;  // the stored bytes of the entry
  std::optional<InflateStream> inflater;
  std::size_t storedOffset = 0;  // how far a stored entry has been handed out
  std::uint64_t delivered = 0;
  std::uint32_t crc = 0;
  bool ended = false;
  ReadFault fault = ReadFault::None;  // why the stream failed, once it has
};

// Pieces of a stored entry are cut to this; a deflated one gives the
// decoder's pieces, which are about as long.
inline constexpr std::size_t kPartPieceSize = 65536;

// MissingSheet when the archive has no such part, else the fault of an
// unusable record or a method that is not read; None when it opened.
ReadFault openPartStream(const ZipArchive& archive, std::string_view name, PartStream& stream);

enum class PartPiece {
  kPiece,     // `piece` holds the next bytes; more follow
  kVerified,  // the part ended with the size and CRC-32 its directory entry gives; `piece` holds its last bytes
  kFailed,    // damaged, cut, longer or shorter than declared, or of another CRC; `piece` is empty
};

// The piece stays valid until the next call. Bytes handed out before a
// failure are not the part's: a reader uses nothing of them until kVerified.
PartPiece nextPartPiece(PartStream& stream, std::string_view& piece);
