#pragma once
// The complete elements of one name in XML that arrives in pieces, held only as far as the unfinished one.
#include <cstddef>
#include <string>
#include <string_view>

#include "xlsx/xml_scan.h"

// Elements are delivered as forEachElement would deliver them from the whole
// text. What the window cannot follow that way it reports as unsupported, and
// the reader then reads the whole part instead: comments, CDATA sections,
// processing instructions (but the XML declaration), namespace declarations
// past the head, UTF-16 text, and an element longer than the window may grow.
struct ElementWindow {
  std::string_view name;
  std::string_view namespaceUris[2];
  ElementMode mode = ElementMode::Both;
  std::size_t maxBytes = std::size_t{16} << 20;

  NamespacePrefixes namespaces;
  bool headRead = false;   // the namespaces are known
  bool unsupported = false;
  std::string text;        // the unread rest and the newest piece
  std::size_t scannedTo = 0;  // how far the markup and declaration checks have looked
  std::size_t retryAt = 0;    // the size the text must reach before the next scan
  std::size_t streamOffset = 0;  // of text[0] in the part
};

// Adds the next piece of the part (the last one with `final`) and delivers
// every element that it completes; false once the window is unsupported.
bool feedElementWindow(ElementWindow& window, std::string_view piece, bool final,
                       const ElementCallback& callback);
