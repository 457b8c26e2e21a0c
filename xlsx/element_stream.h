#pragma once
// One pass over a workbook part as it inflates: each element of one name handed on, a chance to stop after every piece.
#include <cstdint>
#include <functional>
#include <string_view>

#include "xlsx/read_fault.h"
#include "xlsx/xml_namespaces.h"
#include "xlsx/xml_scan.h"
#include "xlsx/zip_archive.h"

// How a pass ended: with the part's fault, or with the part to be read whole
// (the stream cannot follow it, or the reader gave it up); neither when every
// element was handed on and the part's size and CRC-32 matched.
struct StreamOutcome {
  ReadFault fault = ReadFault::None;
  bool whole = false;
};

inline bool endsPass(const StreamOutcome& outcome) { return outcome.fault != ReadFault::None || outcome.whole; }

// The elements of one name in the spreadsheet namespace (transitional or strict).
struct ElementStream {
  std::string_view element;
  ElementMode mode = ElementMode::Both;
  // Told the part's uncompressed size before its first element.
  std::function<void(std::uint64_t total)> start;
  // Each element as forEachElement would deliver it from the whole part, with
  // the part's namespace prefixes.
  std::function<void(const NamespacePrefixes& namespaces, std::string_view tag, std::string_view content)> take;
  // Asked after every piece with how much of the part has passed; an outcome
  // that ends the pass ends it with that outcome.
  std::function<StreamOutcome(std::uint64_t done, std::uint64_t total)> afterPiece;
};

// The part's own fault when it cannot be opened or fails to verify; elements
// handed on before a fault do not count.
StreamOutcome streamElements(const ZipArchive& archive, std::string_view part, const ElementStream& stream);
