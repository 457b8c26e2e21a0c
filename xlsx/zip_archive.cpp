// Lists a ZIP archive's central directory and extracts entries, checking every offset, size and CRC.
#include "xlsx/zip_archive.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "xlsx/crc32.h"
#include "xlsx/inflate.h"
#include "xlsx/part_names.h"

namespace {

constexpr std::uint32_t kEndRecordSignature = 0x06054B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::uint32_t kZip64EndRecordSignature = 0x06064B50;
constexpr std::uint64_t kZip64LocatorSize = 20;
constexpr std::uint64_t kZip64EndRecordSize = 56;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
// A field that holds this leaves its value to the ZIP64 extra field.
constexpr std::uint32_t kZip64Placeholder = 0xFFFFFFFF;
// A workbook has a few dozen entries: a ZIP64 count beyond what the plain
// record can hold is not one.
constexpr std::uint64_t kMaxArchiveEntries = 0xFFFF;
// So no 64-bit size or offset of an entry that fits the file is cut short by
// the 32-bit fields of ZipEntry; a larger one is kept as the placeholder,
// which lies past the end of any file read.
static_assert(kMaxArchiveFileSize < kZip64Placeholder);
constexpr std::uint64_t kEndRecordSize = 22;
constexpr std::uint64_t kCentralHeaderSize = 46;
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflate = 8;

// DEFLATE cannot expand more than about 1032:1 (258 bytes from two bits), so a
// declared size beyond this bound is a lie and must not drive the reservation.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
constexpr std::uint64_t kDeflateSlack = 1024;

std::uint16_t read16(const std::vector<std::uint8_t>& b, std::uint64_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t read32(const std::vector<std::uint8_t>& b, std::uint64_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
         (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}

std::uint64_t read64(const std::vector<std::uint8_t>& b, std::uint64_t at) {
  return std::uint64_t{read32(b, at)} | (std::uint64_t{read32(b, at + 4)} << 32);
}

// The end record nearest to the end of the file; false when there is none.
bool findEndRecord(const std::vector<std::uint8_t>& b, std::uint64_t& position) {
  if (b.size() < kEndRecordSize) return false;
  std::uint64_t at = b.size() - kEndRecordSize;
  for (;;) {
    if (read32(b, at) == kEndRecordSignature) {
      position = at;
      return true;
    }
    if (at == 0) return false;
    --at;
  }
}

// Where the central directory starts and how many records it has.
struct DirectoryPlace {
  std::uint64_t count = 0;
  std::uint64_t offset = 0;
};

// The end record's figures, or those of the ZIP64 end record that a locator
// right before it names (streaming writers emit one). A locator whose record
// is not inside the file before it, or not one, leaves the plain figures.
DirectoryPlace directoryPlace(const std::vector<std::uint8_t>& b, std::uint64_t end) {
  DirectoryPlace place{read16(b, end + 10), read32(b, end + 16)};
  if (end < kZip64LocatorSize) return place;
  const std::uint64_t locator = end - kZip64LocatorSize;
  if (read32(b, locator) != kZip64LocatorSignature) return place;
  const std::uint64_t record = read64(b, locator + 8);
  if (record > locator || locator - record < kZip64EndRecordSize) return place;
  if (read32(b, record) != kZip64EndRecordSignature) return place;
  return {read64(b, record + 32), read64(b, record + 48)};
}

// The 64-bit value of a field that the ZIP64 extra field holds, as 32 bits.
std::uint32_t narrowed(std::uint64_t value) {
  return value > kZip64Placeholder ? kZip64Placeholder : static_cast<std::uint32_t>(value);
}

// Replaces the placeholders of `entry` by the values of the ZIP64 extra field
// in [at, end): the uncompressed size, the compressed size and the local
// header offset, each present only where its field holds the placeholder. A
// value the field does not hold in full stays the placeholder.
void readZip64Extra(const std::vector<std::uint8_t>& b, std::uint64_t at, std::uint64_t end, ZipEntry& entry) {
  while (end - at >= 4) {
    const std::uint16_t id = read16(b, at);
    const std::uint64_t length = read16(b, at + 2);
    at += 4;
    if (end - at < length) return;
    if (id == kZip64ExtraId) {
      std::uint64_t field = at;
      const std::uint64_t fieldEnd = at + length;
      for (std::uint32_t* value : {&entry.uncompressedSize, &entry.compressedSize, &entry.localHeaderOffset}) {
        if (*value != kZip64Placeholder) continue;
        if (fieldEnd - field < 8) return;
        *value = narrowed(read64(b, field));
        field += 8;
      }
      return;
    }
    at += length;
  }
}

// TruncatedArchive when the directory runs past the end of the file,
// DamagedData when a record of it is not one; what was listed before stays
// listed. A file that starts as an archive but has no end record was cut.
ReadFault listEntries(const std::vector<std::uint8_t>& b, std::vector<ZipEntry>& entries) {
  std::uint64_t end = 0;
  if (!findEndRecord(b, end)) {
    const bool startsAsArchive = b.size() >= 4 && read32(b, 0) == kLocalHeaderSignature;
    return startsAsArchive ? ReadFault::TruncatedArchive : ReadFault::NotAnArchive;
  }
  const DirectoryPlace place = directoryPlace(b, end);
  if (place.count > kMaxArchiveEntries) return ReadFault::OverBudget;
  std::uint64_t at = place.offset;
  const std::uint64_t size = b.size();
  for (std::uint64_t i = 0; i < place.count; ++i) {
    if (at > size || size - at < kCentralHeaderSize) return ReadFault::TruncatedArchive;
    if (read32(b, at) != kCentralHeaderSignature) return ReadFault::DamagedData;
    const std::uint64_t nameLength = read16(b, at + 28);
    const std::uint64_t extraLength = read16(b, at + 30);
    const std::uint64_t commentLength = read16(b, at + 32);
    if (size - at - kCentralHeaderSize < nameLength) return ReadFault::TruncatedArchive;
    ZipEntry entry;
    entry.flags = read16(b, at + 8);
    entry.method = read16(b, at + 10);
    entry.compressedSize = read32(b, at + 20);
    entry.uncompressedSize = read32(b, at + 24);
    entry.crc32 = read32(b, at + 16);
    entry.localHeaderOffset = read32(b, at + 42);
    const auto* name = reinterpret_cast<const char*>(b.data() + at + kCentralHeaderSize);
    entry.name.assign(name, nameLength);
    const std::uint64_t extraStart = at + kCentralHeaderSize + nameLength;
    readZip64Extra(b, extraStart, std::min(size, extraStart + extraLength), entry);
    entries.push_back(std::move(entry));
    at += kCentralHeaderSize + nameLength + extraLength + commentLength;
  }
  return entries.empty() ? ReadFault::NotAnArchive : ReadFault::None;
}

// How much to reserve for an entry: the declared size comes from the file, so
// it is only trusted as far as the compressed data could possibly reach.
std::size_t outputReservation(const ZipEntry& entry) {
  std::uint64_t bound = entry.compressedSize * kMaxDeflateRatio + kDeflateSlack;
  bound = std::min<std::uint64_t>(bound, kMaxInflatedSize);
  return static_cast<std::size_t>(std::min<std::uint64_t>(entry.uncompressedSize, bound));
}

// An entry's local record: its local header, name, extra field and data.
struct LocalRecord {
  std::uint64_t start = 0;
  std::uint64_t dataStart = 0;
  std::uint64_t end = 0;
};

// TruncatedArchive when the local header or the data do not lie inside the
// file, DamagedData when the header's signature is wrong.
ReadFault findLocalRecord(const std::vector<std::uint8_t>& b, const ZipEntry& entry,
                          LocalRecord& record) {
  const std::uint64_t size = b.size();
  const std::uint64_t header = entry.localHeaderOffset;
  if (header + kLocalHeaderSize > size) return ReadFault::TruncatedArchive;
  if (read32(b, header) != kLocalHeaderSignature) return ReadFault::DamagedData;
  const std::uint64_t dataStart =
      header + kLocalHeaderSize + read16(b, header + 26) + read16(b, header + 28);
  if (dataStart > size || size - dataStart < entry.compressedSize) return ReadFault::TruncatedArchive;
  record = {header, dataStart, dataStart + entry.compressedSize};
  return ReadFault::None;
}

// Writers lay the local records end to end, each entry's data stored once.
// Records that intersect let a small file name one large stream many times
// over (the non-recursive zip bomb), so such an entry is not extracted. One
// pass over the entries, like the lookup by name.
bool overlapsAnotherEntry(const std::vector<std::uint8_t>& b, const std::vector<ZipEntry>& entries,
                          const ZipEntry& entry, const LocalRecord& record) {
  for (const ZipEntry& other : entries) {
    if (&other == &entry) continue;
    LocalRecord otherRecord;
    if (findLocalRecord(b, other, otherRecord) != ReadFault::None) continue;  // never extracted either
    if (otherRecord.start < record.end && record.start < otherRecord.end) return true;
  }
  return false;
}

// The entry's data stored or inflated; a fault for another method, data the
// decoder rejects, or more bytes than the entry declares.
ReadFault uncompress(const ZipEntry& entry, const std::uint8_t* data, std::string& output) {
  if (const ReadFault fault = entryMethodFault(entry); fault != ReadFault::None) return fault;
  if (entry.method == kMethodStored) {
    output.assign(reinterpret_cast<const char*>(data), entry.compressedSize);
    return ReadFault::None;
  }
  try {
    output.reserve(outputReservation(entry));
  } catch (const std::bad_alloc&) {
    // The hint could not be honoured; the decoder grows the buffer itself.
  }
  // Inflating stops as soon as the output passes the declared size.
  if (!inflate(data, entry.compressedSize, output, entry.uncompressedSize)) return ReadFault::DamagedData;
  return ReadFault::None;
}

// The central directory's size and CRC-32 are the check that the bytes are
// the ones the writer stored: a flipped bit in the data often still inflates.
bool matchesDirectory(const ZipEntry& entry, const std::string& output) {
  if (output.size() != entry.uncompressedSize) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(output.data());
  return updateCrc32(0, bytes, output.size()) == entry.crc32;
}

}  // namespace

namespace {

// `entry` is one of `archive.entries`: the overlap test knows it by its
// address. `out` is left empty on failure.
ReadFault extractListed(const ZipArchive& archive, const ZipEntry& entry, std::string& out) {
  out.clear();
  const std::uint8_t* data = nullptr;
  if (const ReadFault fault = archive.entryData(entry, data); fault != ReadFault::None)
    return fault;
  try {
    std::string output;
    if (const ReadFault fault = uncompress(entry, data, output); fault != ReadFault::None)
      return fault;
    if (!matchesDirectory(entry, output)) return ReadFault::CrcMismatch;
    out = std::move(output);
    return ReadFault::None;
  } catch (const std::bad_alloc&) {
    return ReadFault::OutOfMemory;
  }
}

// MissingSheet when no entry was found.
ReadFault extractFound(const ZipArchive& archive, const ZipEntry* found, std::string& out) {
  out.clear();
  if (found == nullptr) return ReadFault::MissingSheet;
  return extractListed(archive, *found, out);
}

}  // namespace

ReadFault entryMethodFault(const ZipEntry& entry) {
  if ((entry.flags & 1) != 0) return ReadFault::UnsupportedMethod;
  if (entry.method == kMethodStored) {
    return entry.compressedSize == entry.uncompressedSize ? ReadFault::None : ReadFault::CrcMismatch;
  }
  if (entry.method != kMethodDeflate) return ReadFault::UnsupportedMethod;
  if (entry.uncompressedSize > kMaxInflatedSize) return ReadFault::OverBudget;
  return ReadFault::None;
}

ReadFault ZipArchive::entryData(const ZipEntry& entry, const std::uint8_t*& data) const {
  data = nullptr;
  LocalRecord record;
  if (const ReadFault fault = findLocalRecord(bytes, entry, record); fault != ReadFault::None)
    return fault;
  if (overlapsAnotherEntry(bytes, entries, entry, record)) return ReadFault::OverlappingEntries;
  data = bytes.data() + record.dataStart;
  return ReadFault::None;
}

ReadFault ZipArchive::loadBytes(std::vector<std::uint8_t> data) {
  bytes.clear();
  entries.clear();
  if (data.size() > kMaxArchiveFileSize) return ReadFault::OverBudget;
  bytes = std::move(data);
  const ReadFault fault = listEntries(bytes, entries);
  // A directory cut short still gives the entries listed before the cut.
  return entries.empty() ? fault : ReadFault::None;
}

const ZipEntry* ZipArchive::findEntry(std::string_view name) const {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [name](const ZipEntry& e) { return e.name == name; });
  return found == entries.end() ? nullptr : &*found;
}

const ZipEntry* ZipArchive::findPart(std::string_view name) const {
  if (const ZipEntry* const exact = findEntry(name)) return exact;
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [name](const ZipEntry& e) { return samePartName(e.name, name); });
  return found == entries.end() ? nullptr : &*found;
}

ReadFault ZipArchive::extractPart(std::string_view name, std::string& out) const {
  return extractFound(*this, findPart(name), out);
}
