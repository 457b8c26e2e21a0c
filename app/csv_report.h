#pragma once
// The semicolon-separated report file of the console mode: key figures, yearly
// results, every closed position and every cash operation (UTF-8 with BOM, LF).
#include <filesystem>

#include "analysis/report.h"

// False when the file cannot be created, or when a write or the close fails, so
// that a full disk or a lost network share is never reported as a written file;
// the file is replaced only after a complete write, so a failure leaves any
// earlier report as it was.
bool writeCsvReport(const std::filesystem::path& path, const Report& report);

