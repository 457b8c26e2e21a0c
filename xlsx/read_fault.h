#pragma once
// Why a workbook could not be read: one value from the archive up through the import.
#include <cstdint>

enum class ReadFault : std::uint8_t {
  None,                // read
  UnreadableFile,      // the file could not be read (missing, a folder, a device)
  NotAnArchive,        // no end record of a ZIP directory, or it lists nothing
  TruncatedArchive,    // cut short: the end record, the directory or an entry's data lie past the end
  OverlappingEntries,  // an entry's local record intersects another's (a zip bomb)
  UnsupportedMethod,   // neither stored nor DEFLATE (e.g. methods 12, 14), or encrypted
  DamagedData,         // a header is not one, or the data do not decode or decode past the declared size
  CrcMismatch,         // the extracted bytes fall short of the directory's size or have another CRC-32
  OverBudget,          // the file, a part or a table would take more than its memory bound
  OutOfMemory,         // an allocation within the bounds failed
  NotAWorkbook,        // an archive without a workbook part, its relationships or a sheet
  MissingSheet,        // a listed sheet whose part is not in the archive, or no such sheet
  Stopped,             // the progress callback asked to stop
  NoStatementData,     // read, but neither history sheet gave a record
};
