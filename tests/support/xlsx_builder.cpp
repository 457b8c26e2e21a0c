// Stored ZIP archives and small workbooks written byte by byte, and the tests' temporary files.
#include "support/xlsx_builder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace {

// Writes ZIP archives field by field into byte vectors and composes workbooks from XML strings on
// top of that. Sheets go through workbookMembers, which renders them to named parts, and then
// through buildStoredZip, which lays the parts out as an archive. The sheets of a workbook share
// one growing list of strings, so they must all be rendered before the shared strings part is
// written. The remaining functions deal with files under UTF-8 paths, most of them in a temporary
// folder that is made once per process.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, which makes the number little-endian: 0x04034B50 comes out as the bytes
// 50 4B 03 04, the "PK" mark that setZipMemberMethod searches for.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFFu);
  put16(out, value >> 16);
}

void putBytes(std::vector<std::uint8_t>& out, const std::string& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// The low byte comes first. There is no range check, so the caller must make sure that at + 1 lies
// inside the vector.
std::uint16_t read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool nameAt(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t length,
            const std::string& name) {
  // The lengths are compared first, so std::equal never runs past the stored name, and the second
  // test keeps a name length read from arbitrary bytes from leading beyond the archive.
  return length == name.size() && at + length <= bytes.size() &&
         std::equal(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::filesystem::path pathFromUtf8(const std::string& utf8) {
  // A path built from char8_t text is taken as UTF-8; one built from plain char would be read in
  // the platform's narrow encoding.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

void setZipMemberMethod(std::vector<std::uint8_t>& zip, const std::string& name,
                        std::uint16_t method) {
  // 46 is the fixed size of a central record and 30 that of a local header, so this bound covers
  // the fixed fields of both. It misses no local header, since a central record always follows
  // later in the archive.
  for (std::size_t at = 0; at + 46 <= zip.size(); ++at) {
    if (zip[at] != 'P' || zip[at + 1] != 'K') continue;
    // Zero can stand for "no match" because a method field lies at least 8 bytes into the archive.
    std::size_t methodAt = 0;
    // In a local header the name length is at offset 26, the name at 30 and the method at 8. The
    // central record below has them at 28, 46 and 10.
    if (zip[at + 2] == 3 && zip[at + 3] == 4 && nameAt(zip, at + 30, read16(zip, at + 26), name))
      methodAt = at + 8;
    if (zip[at + 2] == 1 && zip[at + 3] == 2 && nameAt(zip, at + 46, read16(zip, at + 28), name))
      methodAt = at + 10;
    if (methodAt == 0) continue;
    // The scan goes on after a match, because the local header and the central record both need
    // the new method. An unknown name leaves the archive as it was.
    zip[methodAt] = static_cast<std::uint8_t>(method & 0xFF);
    zip[methodAt + 1] = static_cast<std::uint8_t>(method >> 8);
  }
}

std::uint32_t bitwiseCrc32(const std::string& data) {
  // Starting with all ones and inverting at the end belongs to the CRC-32 that ZIP uses; empty
  // data therefore gives 0.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : data) {
    // Without the cast a negative char would be sign-extended and would disturb the upper 24 bits.
    crc ^= static_cast<unsigned char>(c);
    // 0 - (crc & 1) is either 0 or all ones, so the polynomial is mixed in exactly when the bit
    // shifted out was 1.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::vector<std::uint8_t> buildStoredZip(const std::vector<ZipMember>& members) {
  std::vector<std::uint8_t> out;
  // The central records follow after the last member, but they need each member's offset and
  // checksum, so they are gathered here while the members are written.
  std::vector<std::uint8_t> central;
  for (const ZipMember& member : members) {
    // Taken before the header is written: the central record must point to the start of the local
    // header, not to the data.
    const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
    const std::uint32_t crc = bitwiseCrc32(member.data);
    const std::uint32_t size = static_cast<std::uint32_t>(member.data.size());
    const std::uint32_t nameLength = static_cast<std::uint32_t>(member.name.size());
    put32(out, 0x04034B50u);
    put16(out, 20);  // version needed
    put16(out, 0);   // flags
    put16(out, 0);   // method: stored
    put16(out, 0);   // time
    put16(out, 0x21);  // date 1980-01-01
    put32(out, crc);
    // Compressed size, then uncompressed size; they are equal because the data is stored as it is.
    put32(out, size);
    put32(out, size);
    put16(out, nameLength);
    put16(out, 0);  // extra length
    putBytes(out, member.name);
    putBytes(out, member.data);

    put32(central, 0x02014B50u);
    put16(central, 20);  // version made by
    put16(central, 20);  // version needed
    put16(central, 0);
    put16(central, 0);
    put16(central, 0);
    put16(central, 0x21);
    put32(central, crc);
    put32(central, size);
    put32(central, size);
    put16(central, nameLength);
    put16(central, 0);  // extra
    put16(central, 0);  // comment
    put16(central, 0);  // disk
    put16(central, 0);  // internal attributes
    put32(central, 0);  // external attributes
    put32(central, offset);
    putBytes(central, member.name);
  }
  // Must be read before the central records are appended, since the end record names the place
  // where they begin.
  const std::uint32_t centralOffset = static_cast<std::uint32_t>(out.size());
  out.insert(out.end(), central.begin(), central.end());
  put32(out, 0x06054B50u);
  // This disk's number and the disk on which the central directory starts, both 0 for an archive
  // in one piece.
  put16(out, 0);
  put16(out, 0);
  // The entries on this disk and in total. The fields have 16 bits, so the count must not exceed
  // 65535.
  put16(out, static_cast<std::uint32_t>(members.size()));
  put16(out, static_cast<std::uint32_t>(members.size()));
  put32(out, static_cast<std::uint32_t>(central.size()));
  put32(out, centralOffset);
  put16(out, 0);  // comment length
  return out;
}

TestCell numberCell(const std::string& value) { return {TestCellKind::Number, value}; }

TestCell numberCell(double value) {
  char buffer[64];
  // Gives the shortest digits that read back as the same double, with a point in any locale. They
  // take at most 24 characters, and no terminating zero is written, so the string ends at
  // result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {TestCellKind::Number, std::string(buffer, result.ptr)};
}

TestCell sharedCell(const std::string& utf8) { return {TestCellKind::Shared, utf8}; }
TestCell inlineCell(const std::string& utf8) { return {TestCellKind::Inline, utf8}; }
TestCell boolCell(bool value) { return {TestCellKind::Boolean, value ? "1" : "0"}; }
TestCell rawCell(const std::string& cellXml) { return {TestCellKind::Raw, cellXml}; }

std::string xmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input means that an inserted & is not escaped again: a<b&c becomes
  // a&lt;b&amp;c. The bytes of multi-byte UTF-8 characters match none of the cases and pass
  // through.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string columnLetters(int column) {
  std::string letters;
  while (column > 0) {
    // The letters are a base-26 count without a zero, hence the 1 subtracted before both the
    // remainder and the division. For 28, 27 % 26 = 1 gives B and 27 / 26 = 1 remains, which gives
    // A in front: "AB". Zero or a negative column gives an empty text.
    const int digit = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + digit));
    column = (column - 1) / 26;
  }
  return letters;
}

std::string sheetXml(const TestSheet& sheet, std::vector<std::string>& sharedStrings) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<sheetData>";
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    const std::string rowNumber = std::to_string(r + 1);
    xml += "<row r=\"" + rowNumber + "\">";
    const auto& row = sheet.rows[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      const TestCell& cell = row[c];
      const std::string ref = columnLetters(static_cast<int>(c + 1)) + rowNumber;
      switch (cell.kind) {
        // Nothing is written, but the column is still counted, so the next cell keeps its own
        // letter and the sheet has a gap here.
        case TestCellKind::None: break;
        case TestCellKind::Number:
          xml += "<c r=\"" + ref + "\"><v>" + cell.text + "</v></c>";
          break;
        case TestCellKind::Shared:
          // The size before the push is the index of the new string: the first shared cell gets 0.
          // Equal texts are not merged, so a repeated text gets an index of its own.
          xml += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(sharedStrings.size()) +
                 "</v></c>";
          sharedStrings.push_back(cell.text);
          break;
        case TestCellKind::Inline:
          xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + xmlEscape(cell.text) +
                 "</t></is></c>";
          break;
        case TestCellKind::Boolean:
          xml += "<c r=\"" + ref + "\" t=\"b\"><v>" + cell.text + "</v></c>";
          break;
        // The text goes in unescaped and without the computed reference, so a raw cell must bring
        // its own r attribute if it needs one.
        case TestCellKind::Raw: xml += cell.text; break;
      }
    }
    xml += "</row>";
  }
  xml += "</sheetData></worksheet>";
  return xml;
}

std::vector<ZipMember> workbookMembers(const std::vector<TestSheet>& sheets) {
  // One list for the whole workbook: if the first sheet adds three strings, those of the second
  // start at index 3.
  std::vector<std::string> sharedStrings;
  std::vector<ZipMember> sheetParts;
  std::string workbook =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<sheets>";
  std::string rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    // The same number links the sheet entry, its relationship and the part name. For the first
    // sheet these are r:id="rId1", Id="rId1" and sheet1.xml; if they disagreed, a reader could not
    // find the sheet.
    const std::string number = std::to_string(i + 1);
    workbook += "<sheet name=\"" + xmlEscape(sheets[i].name) + "\" sheetId=\"" + number +
                "\" r:id=\"rId" + number + "\"/>";
    rels += "<Relationship Id=\"rId" + number +
            "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "worksheet\" Target=\"worksheets/sheet" + number + ".xml\"/>";
    sheetParts.push_back({"xl/worksheets/sheet" + number + ".xml", sheetXml(sheets[i], sharedStrings)});
  }
  workbook += "</sheets></workbook>";
  rels += "</Relationships>";

  // Built after the loop, when the list is complete. Since repeats are kept as separate entries,
  // both counts are the list's size.
  std::string shared =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
      std::to_string(sharedStrings.size()) + "\" uniqueCount=\"" +
      std::to_string(sharedStrings.size()) + "\">";
  for (const std::string& text : sharedStrings) shared += "<si><t>" + xmlEscape(text) + "</t></si>";
  shared += "</sst>";

  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
  for (const ZipMember& part : sheetParts) {
    // Part names in the content types begin with a slash, which the ZIP member names lack. Without
    // this entry a sheet would fall under the general application/xml type.
    types += "<Override PartName=\"/" + part.name +
             "\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  }
  types += "</Types>";
  const std::string packageRels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";

  std::vector<ZipMember> members;
  members.push_back({"[Content_Types].xml", types});
  members.push_back({"_rels/.rels", packageRels});
  members.push_back({"xl/workbook.xml", workbook});
  members.push_back({"xl/_rels/workbook.xml.rels", rels});
  members.push_back({"xl/sharedStrings.xml", shared});
  members.insert(members.end(), sheetParts.begin(), sheetParts.end());
  return members;
}

std::vector<std::uint8_t> buildWorkbook(const std::vector<TestSheet>& sheets) {
  return buildStoredZip(workbookMembers(sheets));
}

std::string testTempFolder() {
  // The initialiser of a static local runs once, even with several threads, so later calls return
  // the same folder. The random numbers keep test processes that run side by side apart.
  static const std::string folder = [] {
    std::error_code error;
    std::random_device device;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    const std::filesystem::path dir =
        base / ("tavren-test-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(dir, error);
    // Gives forward slashes and UTF-8 on every platform, which fits the "/" added by testTempPath
    // and the decoding in pathFromUtf8.
    const std::u8string utf8 = dir.generic_u8string();
    return std::string(utf8.begin(), utf8.end());
  }();
  return folder;
}

std::string testTempPath(const std::string& name) { return testTempFolder() + "/" + name; }

bool writeBytesToFile(const std::string& utf8Path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(pathFromUtf8(utf8Path), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Asked after close, so that an error in the final flush counts too. A file that could not be
  // opened also ends up here, because the failed state of the stream persists.
  return !file.fail();
}

bool writeTextToFile(const std::string& utf8Path, const std::string& text) {
  return writeBytesToFile(utf8Path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string readFileBytes(const std::string& utf8Path) {
  std::ifstream file(pathFromUtf8(utf8Path), std::ios::binary);
  if (!file) return {};
  // These iterators take the bytes straight from the buffer, so white space is kept. An existing
  // but empty file gives the same result as an unreadable one.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> comparisonWorkbookPaths(const std::string& sourceFolder,
                                                 const std::string& fixtureFolder) {
  std::vector<std::string> paths{sourceFolder + "/examples/sample-export.xlsx"};
  if (!fixtureFolder.empty()) {
    // A folder that is named must exist, because this constructor throws when it cannot be opened.
    // The order of the entries is up to the file system.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixtureFolder)) {
      if (entry.path().extension() == ".xlsx") paths.push_back(entry.path().string());
    }
  }
  if (const char* more = std::getenv("TAVREN_MORE_WORKBOOKS")) {
    const std::string list = more;
    for (std::size_t start = 0; start <= list.size();) {
      // The last path has no colon behind it; min turns npos into the end of the list. Empty
      // pieces are skipped: "a::b" gives the ranges 0-1, 2-2 and 3-4, and so the paths a and b.
      const std::size_t end = std::min(list.find(':', start), list.size());
      if (end > start) paths.push_back(list.substr(start, end - start));
      start = end + 1;
    }
  }
  return paths;
}
