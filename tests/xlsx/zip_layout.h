#pragma once
// Lays out ZIP records byte by byte, with every field the archive tests need to bend.
#include <cstdint>
#include <string>
#include <vector>

#include "support/xlsx_builder.h"  // bitwiseCrc32

// The fields: the two extra fields, the method, the declared sizes, the entry count, the archive
// comment and data after the end record; and the ZIP64 forms of the sizes, offsets and end record.

struct LayoutMember {
  std::string name;
  std::string data;  // as stored in the archive (already compressed for method 8)
  std::uint16_t method = 0;
  std::uint32_t uncompressedSize = 0;  // written as given
  std::uint32_t crc = 0;               // written as given: the reader checks it
  std::string localExtra;
  std::string centralExtra;
  std::string comment;
  bool dataDescriptor = false;  // local sizes 0 and a descriptor after the data
  // The central record's sizes and local header offset as 0xFFFFFFFF and
  // their values in a ZIP64 extra field before centralExtra.
  bool zip64Central = false;
  // The local header's sizes as 0xFFFFFFFF and a ZIP64 extra field with
  // them before localExtra.
  bool zip64Local = false;
};

struct LayoutArchive {
  std::vector<LayoutMember> members;
  std::string leading;   // bytes before the first local header
  std::string comment;   // the archive comment
  std::string trailing;  // bytes after the end record (and its comment)
  int countOverride = -1;          // total entry count written when >= 0
  std::int64_t directoryOffsetOverride = -1;
  // A ZIP64 end record and its locator before the end record, whose count
  // and offset are then 0xFFFF and 0xFFFFFFFF.
  bool zip64End = false;
  std::uint64_t zip64CountOverride = 0;  // written when not 0
};

struct LaidOutZip {
  std::vector<std::uint8_t> bytes;
  std::vector<std::size_t> centralRecordOffsets;
  std::vector<std::size_t> localHeaderOffsets;
  std::size_t endRecordOffset = 0;
  std::size_t zip64EndRecordOffset = 0;
};

inline void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

inline void put64(std::string& out, std::uint64_t v) {
  put32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
  put32(out, static_cast<std::uint32_t>(v >> 32));
}

// A ZIP64 extra field (id 1) of 64-bit values.
inline std::string zip64Extra(const std::vector<std::uint64_t>& values) {
  std::string out;
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(values.size() * 8));
  for (const std::uint64_t v : values) put64(out, v);
  return out;
}

inline std::string endRecord(std::uint32_t count, std::uint32_t directorySize,
                             std::uint32_t directoryOffset, std::size_t commentLength) {
  std::string out;
  put32(out, 0x06054B50);
  put16(out, 0);
  put16(out, 0);
  put16(out, count);
  put16(out, count);
  put32(out, directorySize);
  put32(out, directoryOffset);
  put16(out, static_cast<std::uint32_t>(commentLength));
  return out;
}

inline LaidOutZip layOutZip(const LayoutArchive& archive) {
  LaidOutZip result;
  std::string out = archive.leading;
  for (const LayoutMember& m : archive.members) {
    result.localHeaderOffsets.push_back(out.size());
    const std::uint32_t size = static_cast<std::uint32_t>(m.data.size());
    const std::string localExtra =
        (m.zip64Local ? zip64Extra({m.uncompressedSize, size}) : std::string()) + m.localExtra;
    put32(out, 0x04034B50);
    put16(out, 20);
    put16(out, m.dataDescriptor ? 8 : 0);
    put16(out, m.method);
    put16(out, 0);
    put16(out, 0x21);
    put32(out, m.dataDescriptor ? 0 : m.crc);
    put32(out, m.zip64Local ? 0xFFFFFFFF : m.dataDescriptor ? 0 : size);
    put32(out, m.zip64Local ? 0xFFFFFFFF : m.dataDescriptor ? 0 : m.uncompressedSize);
    put16(out, static_cast<std::uint32_t>(m.name.size()));
    put16(out, static_cast<std::uint32_t>(localExtra.size()));
    out += m.name;
    out += localExtra;
    out += m.data;
    if (m.dataDescriptor) {
      put32(out, 0x08074B50);
      put32(out, m.crc);
      put32(out, size);
      put32(out, m.uncompressedSize);
    }
  }
  const std::size_t directoryStart = out.size();
  for (std::size_t i = 0; i < archive.members.size(); ++i) {
    const LayoutMember& m = archive.members[i];
    const std::uint32_t size = static_cast<std::uint32_t>(m.data.size());
    const std::uint32_t local = static_cast<std::uint32_t>(result.localHeaderOffsets[i]);
    const std::string centralExtra =
        (m.zip64Central ? zip64Extra({m.uncompressedSize, size, local}) : std::string()) + m.centralExtra;
    result.centralRecordOffsets.push_back(out.size());
    put32(out, 0x02014B50);
    put16(out, 20);
    put16(out, 20);
    put16(out, m.dataDescriptor ? 8 : 0);
    put16(out, m.method);
    put16(out, 0);
    put16(out, 0x21);
    put32(out, m.crc);
    put32(out, m.zip64Central ? 0xFFFFFFFF : size);
    put32(out, m.zip64Central ? 0xFFFFFFFF : m.uncompressedSize);
    put16(out, static_cast<std::uint32_t>(m.name.size()));
    put16(out, static_cast<std::uint32_t>(centralExtra.size()));
    put16(out, static_cast<std::uint32_t>(m.comment.size()));
    put16(out, 0);
    put16(out, 0);
    put32(out, 0);
    put32(out, m.zip64Central ? 0xFFFFFFFF : local);
    out += m.name;
    out += centralExtra;
    out += m.comment;
  }
  const std::size_t directorySize = out.size() - directoryStart;
  const std::uint32_t count = archive.countOverride >= 0
                                  ? static_cast<std::uint32_t>(archive.countOverride)
                                  : static_cast<std::uint32_t>(archive.members.size());
  const std::uint32_t offset = archive.directoryOffsetOverride >= 0
                                   ? static_cast<std::uint32_t>(archive.directoryOffsetOverride)
                                   : static_cast<std::uint32_t>(directoryStart);
  if (archive.zip64End) {
    result.zip64EndRecordOffset = out.size();
    put32(out, 0x06064B50);
    put64(out, 44);
    put16(out, 45);
    put16(out, 45);
    put32(out, 0);
    put32(out, 0);
    const std::uint64_t count64 = archive.zip64CountOverride != 0 ? archive.zip64CountOverride : count;
    put64(out, count64);
    put64(out, count64);
    put64(out, directorySize);
    put64(out, offset);
    put32(out, 0x07064B50);
    put32(out, 0);
    put64(out, result.zip64EndRecordOffset);
    put32(out, 1);
  }
  result.endRecordOffset = out.size();
  out += archive.zip64End ? endRecord(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, archive.comment.size())
                          : endRecord(count, static_cast<std::uint32_t>(directorySize), offset,
                                      archive.comment.size());
  out += archive.comment;
  out += archive.trailing;
  result.bytes.assign(out.begin(), out.end());
  return result;
}

inline LayoutMember storedMember(std::string name, std::string data) {
  LayoutMember m;
  m.name = std::move(name);
  m.uncompressedSize = static_cast<std::uint32_t>(data.size());
  m.crc = bitwiseCrc32(data);
  m.data = std::move(data);
  return m;
}
