#pragma once
// Lays out ZIP records byte by byte, with every field the archive tests need to bend.
#include <cstdint>
#include <string>
#include <vector>

#include "support/xlsx_builder.h"  // bitwiseCrc32

// The fields: the two extra fields, the method, the declared sizes, the entry count, the archive
// comment and data after the end record.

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
};

struct LayoutArchive {
  std::vector<LayoutMember> members;
  std::string leading;   // bytes before the first local header
  std::string comment;   // the archive comment
  std::string trailing;  // bytes after the end record (and its comment)
  int countOverride = -1;          // total entry count written when >= 0
  std::int64_t directoryOffsetOverride = -1;
};

struct LaidOutZip {
  std::vector<std::uint8_t> bytes;
  std::vector<std::size_t> centralRecordOffsets;
  std::vector<std::size_t> localHeaderOffsets;
  std::size_t endRecordOffset = 0;
};

inline void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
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
    put32(out, 0x04034B50);
    put16(out, 20);
    put16(out, m.dataDescriptor ? 8 : 0);
    put16(out, m.method);
    put16(out, 0);
    put16(out, 0x21);
    put32(out, m.dataDescriptor ? 0 : m.crc);
    put32(out, m.dataDescriptor ? 0 : size);
    put32(out, m.dataDescriptor ? 0 : m.uncompressedSize);
    put16(out, static_cast<std::uint32_t>(m.name.size()));
    put16(out, static_cast<std::uint32_t>(m.localExtra.size()));
    out += m.name;
    out += m.localExtra;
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
    result.centralRecordOffsets.push_back(out.size());
    put32(out, 0x02014B50);
    put16(out, 20);
    put16(out, 20);
    put16(out, m.dataDescriptor ? 8 : 0);
    put16(out, m.method);
    put16(out, 0);
    put16(out, 0x21);
    put32(out, m.crc);
    put32(out, static_cast<std::uint32_t>(m.data.size()));
    put32(out, m.uncompressedSize);
    put16(out, static_cast<std::uint32_t>(m.name.size()));
    put16(out, static_cast<std::uint32_t>(m.centralExtra.size()));
    put16(out, static_cast<std::uint32_t>(m.comment.size()));
    put16(out, 0);
    put16(out, 0);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(result.localHeaderOffsets[i]));
    out += m.name;
    out += m.centralExtra;
    out += m.comment;
  }
  const std::size_t directorySize = out.size() - directoryStart;
  const std::uint32_t count = archive.countOverride >= 0
                                  ? static_cast<std::uint32_t>(archive.countOverride)
                                  : static_cast<std::uint32_t>(archive.members.size());
  const std::uint32_t offset = archive.directoryOffsetOverride >= 0
                                   ? static_cast<std::uint32_t>(archive.directoryOffsetOverride)
                                   : static_cast<std::uint32_t>(directoryStart);
  result.endRecordOffset = out.size();
  out += endRecord(count, static_cast<std::uint32_t>(directorySize), offset,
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
