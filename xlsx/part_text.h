#pragma once
// A part of the archive as the UTF-8 text that the XML tools scan.
#include <string>
#include <string_view>

#include "xlsx/zip_archive.h"

// The part named `name` (ASCII case ignored) into `text`; MissingSheet when
// the archive has no such part, else extractPart's fault when it cannot be
// extracted. A part in UTF-16, which starts with a byte order mark, is
// converted to UTF-8; any other is taken as UTF-8.
ReadFault readPartText(const ZipArchive& archive, std::string_view name, std::string& text);
