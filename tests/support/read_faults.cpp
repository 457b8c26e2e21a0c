// Names of the reader's faults for test messages, and extraction results as one comparable text.
#include "support/read_faults.h"

#include <utility>

namespace {

// Turns reader results into text a test can compare, and opens files in two steps, read then load,
// stopping at the first fault. An extraction's fault and contents end up in one string: on None
// the contents pass through, on any other fault they are dropped, so partly extracted data does
// not show up.
std::string contentsOrFault(ReadFault fault, std::string contents) {
  if (fault == ReadFault::None) return contents;
  std::string named(1, '<');
  named += readFaultName(fault);
  named += '>';
  return named;
}

}  // namespace

std::string_view readFaultName(ReadFault fault) {
  // Without a default label, a compiler that checks enum switches can point out a new fault that
  // has no name here. The return below the switch covers values outside the enumerators.
  switch (fault) {
    case ReadFault::None: return "None";
    case ReadFault::UnreadableFile: return "UnreadableFile";
    case ReadFault::NotAnArchive: return "NotAnArchive";
    case ReadFault::TruncatedArchive: return "TruncatedArchive";
    case ReadFault::OverlappingEntries: return "OverlappingEntries";
    case ReadFault::UnsupportedMethod: return "UnsupportedMethod";
    case ReadFault::DamagedData: return "DamagedData";
    case ReadFault::CrcMismatch: return "CrcMismatch";
    case ReadFault::OverBudget: return "OverBudget";
    case ReadFault::OutOfMemory: return "OutOfMemory";
    case ReadFault::NotAWorkbook: return "NotAWorkbook";
    case ReadFault::MissingSheet: return "MissingSheet";
    case ReadFault::Stopped: return "Stopped";
    case ReadFault::NoStatementData: return "NoStatementData";
  }
  return "an unnamed fault";
}

void PrintTo(ReadFault fault, std::ostream* os) { *os << readFaultName(fault); }

std::string extractedPartOrFault(const ZipArchive& archive, std::string_view name) {
  std::string contents;
  const ReadFault fault = archive.extractPart(name, contents);
  return contentsOrFault(fault, std::move(contents));
}

ReadFault loadArchiveFile(ZipArchive& archive, const std::u16string& path) {
  std::vector<std::uint8_t> bytes;
  // A read fault returns before the archive is touched, so it keeps whatever it held.
  if (const ReadFault fault = readWholeFile(path, bytes); fault != ReadFault::None) return fault;
  return archive.loadBytes(std::move(bytes));
}

ReadFault loadWorkbookFile(Workbook& book, const std::u16string& path) {
  std::vector<std::uint8_t> bytes;
  if (const ReadFault fault = readWholeFile(path, bytes); fault != ReadFault::None) return fault;
  return book.loadBytes(std::move(bytes));
}
