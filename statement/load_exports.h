#pragma once
// Several workbooks imported at once, one worker thread per file up to the number of cores.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "statement/export_set.h"
#include "statement/import.h"

// One file to load: its path as shown to the user, and as the system names it.
struct ExportSource {
  std::u16string path;
  std::filesystem::path file;
};

// Each file's statement, in the order given, read as loadStatement reads it
// (a file that cannot be read has its fault). At most `threads` files load at
// once (0: the number of cores), each on its own thread; should no thread
// start, they load one after another on the caller's. `progress` is told the
// share of all the files done, the mean of theirs, never falling, one call at
// a time but from any of the workers; answering false stops every file.
std::vector<ExportFile> loadExports(const std::vector<ExportSource>& sources, const ImportOptions& options,
                                    unsigned threads = 0, const ImportProgress& progress = {});

// The first file whose statement is not loaded; `files.size()` when all are.
std::size_t firstFailedExport(const std::vector<ExportFile>& files);
