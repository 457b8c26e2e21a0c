#pragma once
// Several workbooks imported at once, one thread per file up to the machine's cores, with one progress.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "statement/import.h"
#include "statement/records.h"

struct ImportedFiles {
  std::vector<Statement> statements;  // one per path, in the paths' order
  // The file that could not be read (see failedFileOfLoad); none when all were.
  std::optional<std::size_t> failed;
};

// Imports every path, at most `threads` at a time (0: as many as the machine
// has cores), the calling thread one of them. `progress` hears the share done
// over all files, from whichever thread moved it, one call at a time; its
// false stops every import. The first file that fails stops the others, whose
// statements are then dropped anyway.
ImportedFiles importFiles(const std::vector<std::u16string>& paths, const ImportProgress& progress,
                          unsigned threads = 0);
