#pragma once
// Read-only access to a single-disk ZIP archive held wholly in memory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/read_fault.h"

// Larger files are refused before anything is read.
inline constexpr std::uint64_t kMaxArchiveFileSize = 536870912;  // 512 MiB

struct ZipEntry {
  std::string name;  // exactly as stored
  std::uint32_t localHeaderOffset = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t uncompressedSize = 0;  // the extracted length must match it
  std::uint32_t crc32 = 0;             // and so must the extracted bytes' CRC-32
  std::uint16_t method = 0;
  std::uint16_t flags = 0;  // general purpose bits; bit 0 marks an encrypted entry
};

// UnsupportedMethod for an entry that is neither stored nor deflated, or is
// encrypted; CrcMismatch for a stored one whose two sizes differ; OverBudget
// for one that declares more than kMaxInflatedSize; else None.
ReadFault entryMethodFault(const ZipEntry& entry);

// The whole file at a UTF-16 path, with the faults of readWholeFile of a
// system path (read_whole_file.h); on failure `out` is empty.
ReadFault readWholeFile(const std::u16string& path, std::vector<std::uint8_t>& out);

struct ZipArchive {
  std::vector<std::uint8_t> bytes;
  std::vector<ZipEntry> entries;

  // None when at least one entry was listed, else why not.
  ReadFault loadBytes(std::vector<std::uint8_t> data);
  // The first entry named exactly `name`, or null when none is listed.
  const ZipEntry* findEntry(std::string_view name) const;
  // Part names ignore ASCII letter case: the first entry named exactly
  // `name`, else the first whose name differs from it only in case.
  const ZipEntry* findPart(std::string_view name) const;
  // The uncompressed contents of the entry that findPart finds.
  // MissingSheet when no entry has the name; else the fault of its record
  // (it lies outside the file or overlaps another entry's), of its method or
  // data, or CrcMismatch when the contents do not match the entry's size and
  // CRC-32. On failure `out` is empty.
  ReadFault extractPart(std::string_view name, std::string& out) const;
  // The stored (compressed) bytes of one of `entries`, `compressedSize` of
  // them, in `data`: TruncatedArchive or DamagedData when its local record
  // lies outside the file or is not one, OverlappingEntries when it overlaps
  // another entry's (the tests that extractPart makes); `data` is null then.
  ReadFault entryData(const ZipEntry& entry, const std::uint8_t*& data) const;
};
