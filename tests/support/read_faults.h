#pragma once
// Test aids for the reader: its faults by name, an extraction as one comparable text, files opened.
#include <ostream>
#include <string>
#include <string_view>

#include "xlsx/read_fault.h"
#include "xlsx/workbook.h"
#include "xlsx/zip_archive.h"

// "CrcMismatch" for ReadFault::CrcMismatch.
std::string_view readFaultName(ReadFault fault);
// GoogleTest prints a fault by its name instead of its byte.
void PrintTo(ReadFault fault, std::ostream* os);

// What extractPart gives for `name`: the entry's contents, or, when it fails,
// the fault's name in angle brackets ("<CrcMismatch>"), so that one
// comparison checks both and a failure says why.
std::string extractedPartOrFault(const ZipArchive& archive, std::string_view name);

// A file's archive or workbook as the import opens it: the whole file read
// (readWholeFile), then its bytes loaded.
ReadFault loadArchiveFile(ZipArchive& archive, const std::u16string& path);
ReadFault loadWorkbookFile(Workbook& book, const std::u16string& path);
