#pragma once
// Test aids for the reader: its faults by name, and an extraction as one comparable text.
#include <ostream>
#include <string>
#include <string_view>

#include "xlsx/read_fault.h"
#include "xlsx/zip_archive.h"

// "CrcMismatch" for ReadFault::CrcMismatch.
std::string_view readFaultName(ReadFault fault);
// GoogleTest prints a fault by its name instead of its byte.
void PrintTo(ReadFault fault, std::ostream* os);

// What extract gives for `name`: the entry's contents, or, when it fails,
// the fault's name in angle brackets ("<CrcMismatch>"), so that one
// comparison checks both and a failure says why.
std::string extractedOrFault(const ZipArchive& archive, std::string_view name);
// The same for extractPart.
std::string extractedPartOrFault(const ZipArchive& archive, std::string_view name);
