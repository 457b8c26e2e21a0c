// Data compressed by independent encoders must come back byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/read_faults.h"
#include "text/unicode.h"
#include "xlsx/inflate.h"
#include "xlsx/zip_archive.h"

// The encoders: zlib at every level and strategy, zopfli, Info-ZIP zip and 7-Zip.

namespace {

#ifdef TAVREN_FIXTURE_DIR
// Exists only when the build defines the fixture folder, so each use must sit under the same
// condition. The trailing slash lets the names from the lists be appended directly.
const std::string kFolder = std::string(TAVREN_FIXTURE_DIR) + "/deflate/";
#endif

// A file that can't be opened gives an empty string, the same as an empty file; only `found` tells
// the two apart, so callers check it before using the bytes.
std::string fileBytes(const std::string& path, bool& found) {
  // Text mode on Windows would turn CR LF into LF and change the compressed bytes.
  std::ifstream in(path, std::ios::binary);
  found = in.is_open();
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a list, each split at spaces.
[[maybe_unused]] std::vector<std::vector<std::string>> listLines(const std::string& path) {
  bool found = false;
  std::istringstream text(fileBytes(path, found));
  // ASSERT_TRUE needs a function returning void, so this failure is recorded and the caller goes
  // on with an empty list.
  EXPECT_TRUE(found) << "missing fixture list " << path
                     << " (run tests/fixtures/make-fixtures.sh)";
  std::vector<std::vector<std::string>> lines;
  std::string line;
  while (std::getline(text, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    std::string word;
    while (fields >> word) words.push_back(word);
    // Blank lines are dropped here, so they don't trip the field counts the tests assert.
    if (!words.empty()) lines.push_back(words);
  }
  return lines;
}

// "xml.zlib-L6.deflate" -> "zlib-L6"
[[maybe_unused]] std::string producerOf(const std::string& stream) {
  const std::size_t first = stream.find('.');
  // For "xml.zlib-L6.deflate" the dots are at 3 and 11, so 7 characters from index 4 are taken.
  // Searching from both ends keeps any further dots inside the result.
  const std::size_t last = stream.rfind('.');
  return stream.substr(first + 1, last - first - 1);
}

TEST(DeflateFixtures, RawStreamsInflateToTheOriginals) {
#ifndef TAVREN_FIXTURE_DIR
  GTEST_SKIP() << "TAVREN_FIXTURE_DIR not set";
#else
  const auto lines = listLines(kFolder + "streams.txt");
  std::set<std::string> producers;
  for (const auto& line : lines) {
    // The stream's name, then its original's; fatal, because both are indexed below.
    ASSERT_EQ(line.size(), 2u);
    SCOPED_TRACE(line[0]);
    bool found = false;
    const std::string stream = fileBytes(kFolder + line[0], found);
    ASSERT_TRUE(found);
    // Overwrites `found`, so the stream's own result has to be asserted before this.
    const std::string original = fileBytes(kFolder + line[1], found);
    ASSERT_TRUE(found);
    std::string out;
    EXPECT_TRUE(inflate(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size(), out));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole buffers; the sizes
    // are reported instead.
    EXPECT_TRUE(out == original) << "decoded " << out.size() << " bytes, expected "
                                 << original.size();
    producers.insert(producerOf(line[0]));
  }
  // With an empty or shortened list the loop above would check little or nothing and still pass;
  // this makes each expected encoder show up at least once.
  for (const char* expected :
       {"zlib-L0", "zlib-L1", "zlib-L2", "zlib-L3", "zlib-L4", "zlib-L5", "zlib-L6", "zlib-L7",
        "zlib-L8", "zlib-L9", "zlib-fixed", "zlib-huffman", "zlib-rle", "zopfli"}) {
    EXPECT_EQ(producers.count(expected), 1u) << "no streams from " << expected;
  }
#endif
}

TEST(DeflateFixtures, ArchiveMembersExtractToTheOriginals) {
#ifndef TAVREN_FIXTURE_DIR
  GTEST_SKIP() << "TAVREN_FIXTURE_DIR not set";
#else
  const auto lines = listLines(kFolder + "archives.txt");
  std::set<std::string> archives;
  for (const auto& line : lines) {
    // Archive, member name in it, and the file holding the original bytes.
    ASSERT_EQ(line.size(), 3u);
    SCOPED_TRACE(line[0] + " " + line[1]);
    ZipArchive archive;
    ASSERT_EQ(loadArchiveFile(archive, utf8ToWide(kFolder + line[0])), ReadFault::None);
    bool found = false;
    const std::string original = fileBytes(kFolder + line[2], found);
    ASSERT_TRUE(found);
    std::string out;
    ASSERT_EQ(archive.extractPart(line[1], out), ReadFault::None);
    EXPECT_TRUE(out == original) << "extracted " << out.size() << " bytes, expected "
                                 << original.size();
    archives.insert(line[0]);
  }
  for (const char* expected : {"info-zip-9.zip", "info-zip-1.zip", "info-zip-stored.zip",
                               "info-zip-stream.zip", "7z-deflate-9.zip", "7z-deflate-1.zip"}) {
    EXPECT_EQ(archives.count(expected), 1u) << "no members of " << expected;
  }
#endif
}

// Spreadsheet writers lay each member's record out once and end to end, and
// write true sizes and checksums: every member of their workbooks extracts.
TEST(DeflateFixtures, EveryMemberOfTheWritersWorkbooksExtracts) {
#ifndef TAVREN_FIXTURE_DIR
  GTEST_SKIP() << "TAVREN_FIXTURE_DIR not set";
#else
  const std::string folder = std::string(TAVREN_FIXTURE_DIR) + "/workbooks/";
  for (const char* writer : {"openpyxl", "libxlsxwriter", "libxlsxwriter-constant-memory"}) {
    SCOPED_TRACE(writer);
    ZipArchive archive;
    ASSERT_EQ(loadArchiveFile(archive, utf8ToWide(folder + writer + ".xlsx")), ReadFault::None);
    // Keeps the loop below from passing on an archive with few or no entries.
    EXPECT_GE(archive.entries.size(), 8u);
    for (const ZipEntry& entry : archive.entries) {
      std::string out;
      ASSERT_EQ(archive.extractPart(entry.name, out), ReadFault::None) << entry.name;
      // No originals are at hand here, so the length is checked against the size the archive
      // records for the entry.
      EXPECT_EQ(out.size(), entry.uncompressedSize) << entry.name;
    }
  }
#endif
}

}  // namespace
