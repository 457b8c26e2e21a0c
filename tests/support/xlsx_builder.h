#pragma once
// Builds small .xlsx workbooks in memory for tests: a ZIP of stored members.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The members: the workbook part, its relationships, the shared strings and the sheets.

struct ZipMember {
  std::string name;
  std::string data;
};

// The CRC-32 of `data`, one bit at a time: slow and plain, so that the
// archives built for tests carry checksums computed independently of the
// reader's.
std::uint32_t bitwiseCrc32(const std::string& data);

// A ZIP archive whose members are stored (method 0), with correct CRCs and
// a central directory, in the order given.
std::vector<std::uint8_t> buildStoredZip(const std::vector<ZipMember>& members);

// Writes `method` into the local header and the central record of member
// `name` of such an archive, leaving its data as stored: a member that the
// archive lists but that cannot be extracted.
void setZipMemberMethod(std::vector<std::uint8_t>& zip, const std::string& name,
                        std::uint16_t method);

enum class TestCellKind { None, Number, Shared, Inline, Boolean, Raw };

// One cell of a test sheet. `text` is UTF-8: the number's characters, the
// string, "1"/"0" for a boolean, or for Raw the whole <c ...>...</c> element.
struct TestCell {
  TestCellKind kind = TestCellKind::None;
  std::string text;
};

TestCell numberCell(const std::string& value);
TestCell numberCell(double value);
TestCell sharedCell(const std::string& utf8);
TestCell inlineCell(const std::string& utf8);
TestCell boolCell(bool value);
TestCell rawCell(const std::string& cellXml);

// rows[i] is sheet row i + 1; rows[i][j] is column j + 1 (None cells are not written).
struct TestSheet {
  std::string name;  // UTF-8, escaped when written
  std::vector<std::vector<TestCell>> rows;
};

// "A" for 1, "Z" for 26, "AA" for 27.
std::string columnLetters(int column);

// The XML of one sheet part; shared strings are appended to `sharedStrings`.
std::string sheetXml(const TestSheet& sheet, std::vector<std::string>& sharedStrings);

// The members of a workbook: [Content_Types].xml, _rels/.rels, xl/workbook.xml,
// xl/_rels/workbook.xml.rels, xl/sharedStrings.xml and xl/worksheets/sheetN.xml.
std::vector<ZipMember> workbookMembers(const std::vector<TestSheet>& sheets);

std::vector<std::uint8_t> buildWorkbook(const std::vector<TestSheet>& sheets);

// Escapes &, <, > and " for XML text and attribute values.
std::string xmlEscape(const std::string& text);

// A fresh folder for this test process's files, created on first use.
std::string testTempFolder();
// testTempFolder() + "/" + name.
std::string testTempPath(const std::string& name);

// The path of a UTF-8 text, whatever the platform's own encoding of paths.
std::filesystem::path pathFromUtf8(const std::string& utf8);

bool writeBytesToFile(const std::string& utf8Path, const std::vector<std::uint8_t>& bytes);
bool writeTextToFile(const std::string& utf8Path, const std::string& text);
// The file's bytes, or an empty string when it cannot be read.
std::string readFileBytes(const std::string& utf8Path);

// The workbooks a reading is compared on: the sample export of `sourceFolder`,
// every .xlsx below `fixtureFolder` (none when it is empty), and the paths a run
// names in TAVREN_MORE_WORKBOOKS (':'-separated, the benchmark workbooks).
std::vector<std::string> comparisonWorkbookPaths(const std::string& sourceFolder,
                                                 const std::string& fixtureFolder);
