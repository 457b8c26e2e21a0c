#pragma once
// The console mode's semicolon-separated report file: key figures, years, positions, cash operations.
#include <filesystem>

#include "analysis/report.h"

// UTF-8 with a byte order mark and LF line ends; every closed position and every cash operation.

// False when the file cannot be created, or when a write or the close fails, so
// that a full disk or a lost network share is never reported as a written file;
// the file is replaced only after a complete write, so a failure leaves any
// earlier report as it was.
bool writeCsvReport(const std::filesystem::path& path, const Report& report);

