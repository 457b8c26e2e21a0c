// The piece loop of a streamed part: inflate, feed the element window, verify, ask whether to go on.
#include "xlsx/element_stream.h"

#include "xlsx/element_window.h"
#include "xlsx/part_stream.h"

// Joins the inflating part stream to the element window, passing elements on before the part is
// verified, so the caller must discard them if the outcome carries a fault or `whole`.
StreamOutcome streamElements(const ZipArchive& archive, std::string_view part, const ElementStream& stream) {
  PartStream partStream;
  if (const ReadFault fault = openPartStream(archive, part, partStream); fault != ReadFault::None) return {fault};
  const std::uint64_t total = partStream.entry->uncompressedSize;
  if (stream.start) stream.start(total);
  ElementWindow window;
  window.name = stream.element;
  window.namespaceUris[0] = kSpreadsheetNamespace;
  window.namespaceUris[1] = kStrictSpreadsheetNamespace;
  window.mode = stream.mode;
  const ElementCallback take = [&](std::string_view tag, std::string_view content) {
    // Read at call time: feedElementWindow fills in the prefixes from the head before it delivers
    // anything.
    stream.take(window.namespaces, tag, content);
  };
  while (true) {
    std::string_view piece;
    const PartPiece got = nextPartPiece(partStream, piece);
    if (got == PartPiece::kFailed) return {partStream.fault};
    // The verified piece is still fed, because only `final` makes the window scan all the text it
    // holds.
    const bool final = got == PartPiece::kVerified;
    if (!feedElementWindow(window, piece, final, take)) return {ReadFault::None, true};
    // Also asked after the final piece, so it can still end a verified pass with `whole`.
    if (stream.afterPiece) {
      if (const StreamOutcome outcome = stream.afterPiece(partStream.delivered, total); endsPass(outcome))
        return outcome;
    }
    if (final) return {};
  }
}
