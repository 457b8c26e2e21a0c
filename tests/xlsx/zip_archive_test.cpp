// ZIP archives: listing, extraction, hostile records and bombs, and files opened by their path.
#include "xlsx/zip_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "bit_writer.h"
#include "support/read_faults.h"
#include "support/xlsx_builder.h"
#include "xlsx/inflate.h"
#include "zip_layout.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Parameterised tests are named after their case, so ctest -R picks one out.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& tested) {
  // Needs a field called name in the case type. GoogleTest takes only letters, digits and
  // underscores here and wants each name once per suite, which is why the case names below are
  // written as one word.
  return tested.param.name;
}

// A DEFLATE stream of one fixed block that spells `text` in literals, with a
// back-reference for every repeat of the text's first `unit` bytes.
std::string fixedDeflate(const std::string& unit, int repeats) {
  // The unit goes out once as literals and the rest as copies. With "abc" and 5 repeats, 3
  // literals leave 12 bytes, written as one copy of length 12 at distance 3. The bytes left after
  // the first unit must be none or at least 3, since DEFLATE has no shorter copy.
  BitWriter w;
  w.header(true, 1);
  fixedText(w, unit);
  int left = static_cast<int>(unit.size()) * (repeats - 1);
  while (left > 0) {
    // A copy must leave at least 3 bytes for the next one.
    int length = left > 258 ? 258 : left;
    // 258 is the longest copy DEFLATE can express. With 260 bytes left, a copy of 258 would leave
    // 2, which no copy can write, so this one takes 255 and leaves 5.
    if (left - length > 0 && left - length < 3) length -= 3;
    // The distance stays one unit even when the length is greater. The decoder then reads bytes
    // that the same copy has just written, which repeats the unit.
    fixedCopy(w, length, static_cast<int>(unit.size()));
    left -= length;
  }
  // Symbol 256 ends the block. As the header marked the block as final, it ends the stream too.
  fixedLiteral(w, 256);
  return std::string(w.bytes.begin(), w.bytes.end());
}

// Builds the expected contents by plain appending, independently of the compressed form that the
// tests compare it with.
std::string repeated(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

// The size and the CRC describe the contents after inflating, as ZIP records require, not the
// compressed data. Tests that want false figures change them on the member afterwards.
LayoutMember deflateMember(std::string name, const std::string& unit, int repeats) {
  LayoutMember m;
  m.name = std::move(name);
  m.method = 8;
  m.data = fixedDeflate(unit, repeats);
  m.uncompressedSize = static_cast<std::uint32_t>(unit.size() * static_cast<std::size_t>(repeats));
  m.crc = bitwiseCrc32(repeated(unit, repeats));
  return m;
}

// Lays out and loads in one step. The fault goes out by reference because the archive itself is
// the return value.
ZipArchive openLayout(const LayoutArchive& layout, ReadFault& fault) {
  ZipArchive archive;
  fault = archive.loadBytes(layOutZip(layout).bytes);
  return archive;
}

// Keeps the order of the list, which the tests compare with the order of the central records.
std::vector<std::string> entryNames(const ZipArchive& archive) {
  std::vector<std::string> names;
  for (const ZipEntry& e : archive.entries) names.push_back(e.name);
  return names;
}

TEST(ZipArchive, ListsEntriesAndExtractsStoredAndDeflated) {
  LayoutArchive layout;
  layout.members = {storedMember("[Content_Types].xml", "<Types/>"),
                    deflateMember("xl/worksheets/sheet1.xml", "<row r=\"1\"/>", 100)};
  // Starts as a fault, so the assertion below holds only if loading really reported None.
  ReadFault fault = ReadFault::DamagedData;
  const ZipArchive archive = openLayout(layout, fault);
  ASSERT_EQ(fault, ReadFault::None);
  EXPECT_EQ(entryNames(archive),
            (std::vector<std::string>{"[Content_Types].xml", "xl/worksheets/sheet1.xml"}));
  EXPECT_EQ(archive.entries[1].method, 8);
  // The repeated row element is 12 characters long, and 100 of them make 1200 bytes.
  EXPECT_EQ(archive.entries[1].uncompressedSize, 1200u);
  EXPECT_EQ(extractedPartOrFault(archive, "[Content_Types].xml"), "<Types/>");
  EXPECT_EQ(extractedPartOrFault(archive, "xl/worksheets/sheet1.xml"), repeated("<row r=\"1\"/>", 100));
  // extractPart leaves the archive as it was: a second call gives the same.
  EXPECT_EQ(extractedPartOrFault(archive, "xl/worksheets/sheet1.xml"), repeated("<row r=\"1\"/>", 100));
}

// Streaming writers give sizes and offsets in their ZIP64 form: in an end
// record of its own, named by a locator, and in extra fields of the central
// and local records. Each of them, and all together, read as the plain form.
TEST(ZipArchive, ReadsTheZip64FormsOfSizesOffsetsAndTheEndRecord) {
  // Three separate switches, so that a form which fails alone is named by its case, while the last
  // case has them work together.
  struct Case {
    const char* what;
    bool end;
    bool central;
    bool local;
  };
  const Case cases[] = {{"end record", true, false, false},
                        {"central records", false, true, false},
                        {"local headers", false, false, true},
                        {"all three", true, true, true}};
  for (const Case& c : cases) {
    LayoutArchive layout;
    layout.leading = "lead";  // so that no offset is 0
    layout.members = {storedMember("[Content_Types].xml", "<Types/>"),
                      deflateMember("xl/worksheets/sheet1.xml", "<row r=\"1\"/>", 100)};
    // Both members get the forms, the stored and the deflated one, as both are extracted below.
    for (LayoutMember& m : layout.members) {
      m.zip64Central = c.central;
      m.zip64Local = c.local;
    }
    layout.zip64End = c.end;
    ReadFault fault = ReadFault::DamagedData;
    const ZipArchive archive = openLayout(layout, fault);
    // Fatal, like the size check after it, because the following lines index into the entries.
    ASSERT_EQ(fault, ReadFault::None) << c.what;
    ASSERT_EQ(archive.entries.size(), 2u) << c.what;
    EXPECT_EQ(archive.entries[1].uncompressedSize, 1200u) << c.what;
    EXPECT_EQ(extractedPartOrFault(archive, "[Content_Types].xml"), "<Types/>") << c.what;
    EXPECT_EQ(extractedPartOrFault(archive, "xl/worksheets/sheet1.xml"), repeated("<row r=\"1\"/>", 100)) << c.what;
  }
}

// Writes the value with its lowest byte first, as ZIP fields are stored. The caller must leave 8
// bytes from the given place on.
void putBytes64(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i) bytes[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

// One member "m" in ZIP64 form throughout, bent by `bend`.
std::vector<std::uint8_t> bentZip64(const std::function<void(LaidOutZip&)>& bend,
                                    std::uint64_t countOverride = 0) {
  // The bend runs on the finished bytes with all record offsets known, and nothing is computed
  // again afterwards. So a changed figure contradicts the rest of the archive exactly at the place
  // written. The member has a name of one letter, which zip64Value relies on.
  LayoutArchive layout;
  layout.leading = "lead";
  layout.members = {deflateMember("m", "abc", 5)};
  layout.members[0].zip64Central = true;
  layout.members[0].zip64Local = true;
  layout.zip64End = true;
  layout.zip64CountOverride = countOverride;
  LaidOutZip zip = layOutZip(layout);
  bend(zip);
  return zip.bytes;
}

// Where the central ZIP64 extra field's values of member "m" lie: the
// uncompressed size, the compressed size and the local header offset.
std::size_t zip64Value(const LaidOutZip& zip, int field) {
  // 46 bytes of fixed central record, 1 for the name "m", and 4 for the extra field's id and
  // length, then 8 for each value: 51, 59 and 67 bytes into the record. The two bytes just before
  // value 0 hold the field's length.
  return zip.centralRecordOffsets[0] + 46 + 1 + 4 + 8 * static_cast<std::size_t>(field);
}

// The ZIP64 figures come from the file like any other: the end record is
// looked for only where the locator says and inside the file, the count is
// bounded before anything is listed, and sizes and offsets beyond the file
// or the decoder's limit, or cut short in their field, are refused.
TEST(ZipArchive, HostileZip64FiguresAreRefused) {
  // Loading and extraction each have their expected fault. Where loading fails, nothing is listed,
  // so the extraction that follows gives MissingSheet.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    ReadFault load;
    ReadFault extract;
  };
  // The locator is the 20 bytes before the plain end record and holds the place of the ZIP64 end
  // record from its byte 8 on. False figures of the end record or its locator are met on loading,
  // while those of a single member are met only when it is extracted. A count of 1000 opens,
  // because the listing ends with the records that are there, but a count of 2 to the power 40 is
  // refused.
  const Case cases[] = {
      {"as written", bentZip64([](LaidOutZip&) {}), ReadFault::None, ReadFault::None},
      {"locator naming a place past the file",
       bentZip64([](LaidOutZip& z) { putBytes64(z.bytes, z.endRecordOffset - 20 + 8, std::uint64_t{1} << 62); }),
       ReadFault::TruncatedArchive, ReadFault::MissingSheet},
      {"locator naming its own place",
       bentZip64([](LaidOutZip& z) { putBytes64(z.bytes, z.endRecordOffset - 20 + 8, z.endRecordOffset - 20); }),
       ReadFault::TruncatedArchive, ReadFault::MissingSheet},
      {"locator naming no end record",
       bentZip64([](LaidOutZip& z) { putBytes64(z.bytes, z.endRecordOffset - 20 + 8, 0); }),
       ReadFault::TruncatedArchive, ReadFault::MissingSheet},
      {"directory offset past the file",
       bentZip64([](LaidOutZip& z) { putBytes64(z.bytes, z.zip64EndRecordOffset + 48, ~std::uint64_t{0}); }),
       ReadFault::TruncatedArchive, ReadFault::MissingSheet},
      {"a count beyond any workbook", bentZip64([](LaidOutZip&) {}, std::uint64_t{1} << 40), ReadFault::OverBudget,
       ReadFault::MissingSheet},
      {"a count beyond the records", bentZip64([](LaidOutZip&) {}, 1000), ReadFault::None, ReadFault::None},
      {"extra field holding the uncompressed size only",
       bentZip64([](LaidOutZip& z) { z.bytes[zip64Value(z, 0) - 2] = 8; }), ReadFault::None,
       ReadFault::TruncatedArchive},
      {"extra field running past the file",
       bentZip64([](LaidOutZip& z) {
         // Both length bytes are set, so the field claims 65535 bytes, far more than the small
         // archive holds.
         z.bytes[zip64Value(z, 0) - 2] = 0xFF;
         z.bytes[zip64Value(z, 0) - 1] = 0xFF;
       }),
       ReadFault::None, ReadFault::TruncatedArchive},
      {"local header offset beyond 32 bits",
       bentZip64([](LaidOutZip& z) { putBytes64(z.bytes, zip64Value(z, 2), std::uint64_t{1} << 33); }),
       ReadFault::None, ReadFault::TruncatedArchive},
      {"compressed size beyond 32 bits",
       bentZip64([](LaidOutZip& z) { putBytes64(z.bytes, zip64Value(z, 1), std::uint64_t{1} << 40); }),
       ReadFault::None, ReadFault::TruncatedArchive},
      {"uncompressed size beyond the decoder's limit",
       bentZip64([](LaidOutZip& z) { putBytes64(z.bytes, zip64Value(z, 0), std::uint64_t{1} << 40); }),
       ReadFault::None, ReadFault::OverBudget},
  };
  // The extraction runs after a failed load as well, to show that the archive then behaves as an
  // empty one.
  for (const Case& c : cases) {
    ZipArchive archive;
    EXPECT_EQ(archive.loadBytes(c.bytes), c.load) << c.what;
    std::string out;
    EXPECT_EQ(archive.extractPart("m", out), c.extract) << c.what;
    // The contents matter only on success: the unit "abc" five times.
    if (c.extract == ReadFault::None) {
      EXPECT_EQ(out, "abcabcabcabcabc") << c.what;
    }
  }
}

// Archives that do or do not open, and the entries they list.
struct ListingCase {
  // Also used as the name of the test, by caseName.
  const char* name;
  // A function and not the bytes themselves, so an archive is built when its test runs and not
  // when the table is set up at program start.
  std::function<std::vector<std::uint8_t>()> build;
  ReadFault fault;  // None when it opens
  std::vector<std::string> names;
};

// Test names and messages show the case name, not its bytes.
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

// The contents differ in length and text, so a mix-up between entries or sizes would not go
// unnoticed.
LayoutArchive threeEntries() {
  LayoutArchive layout;
  layout.members = {storedMember("a", "1"), storedMember("b", "22"), storedMember("c", "333")};
  return layout;
}

// Adds two entries, so that damage to the fourth record leaves a good fifth one behind it.
LayoutArchive fiveEntries() {
  LayoutArchive layout = threeEntries();
  layout.members.push_back(storedMember("d", "4444"));
  layout.members.push_back(storedMember("e", "55555"));
  return layout;
}

// The listing takes records until the stated count is reached or the next one cannot be read. What
// was listed before such a record is kept and the archive opens. A fault comes only when not even
// the first record can be had, or when the end record or the directory is not where it should be.
const ListingCase kListingCases[] = {
    {"Plain", [] { return layOutZip(threeEntries()).bytes; }, ReadFault::None, {"a", "b", "c"}},
    {"TrailingDataBeyond64K",
     [] {
       LayoutArchive layout = threeEntries();
       // An archive comment can be 65535 bytes at most, so 70000 bytes put the end record further
       // from the end than any valid comment would.
       layout.trailing = std::string(70000, 'T');
       return layOutZip(layout).bytes;
     },
     ReadFault::None, {"a", "b", "c"}},
    {"CommentHoldingAnEndRecordWhichWins",
     [] {
       // The comment carries a second end record (nearer the end) that
       // counts only two of the three records.
       LayoutArchive layout = threeEntries();
       // Laid out once only to learn where the directory starts. The comment added afterwards
       // follows the end record, so it does not move the directory and the offset stays right in
       // the second layout.
       const LaidOutZip plain = layOutZip(layout);
       const std::uint32_t directory =
           static_cast<std::uint32_t>(plain.centralRecordOffsets[0]);
       layout.comment = "note " + endRecord(2, 0, directory, 0);
       return layOutZip(layout).bytes;
     },
     ReadFault::None, {"a", "b"}},
    {"CountZero",
     [] {
       LayoutArchive layout = threeEntries();
       // The three records are there, but a count of zero is taken at its word and the archive
       // counts as none.
       layout.countOverride = 0;
       return layOutZip(layout).bytes;
     },
     ReadFault::NotAnArchive, {}},
    {"CountBelowRecords",
     [] {
       LayoutArchive layout = threeEntries();
       // The third record is intact and still not listed, since the count ends the walk before it.
       layout.countOverride = 2;
       return layOutZip(layout).bytes;
     },
     ReadFault::None, {"a", "b"}},
    {"CountAboveRecordsStopsAtEndRecord",
     [] {
       LayoutArchive layout = threeEntries();
       // The largest count a plain end record can hold. After the third record the walk meets the
       // end record, whose signature is not that of a central record, and stops.
       layout.countOverride = 65535;
       return layOutZip(layout).bytes;
     },
     ReadFault::None, {"a", "b", "c"}},
    {"FourthRecordDamaged",
     [] {
       LaidOutZip zip = layOutZip(fiveEntries());
       // Breaks the second byte of the fourth record's signature. The record of "e" behind it is
       // whole but cannot be reached any more, so only three names remain.
       zip.bytes[zip.centralRecordOffsets[3] + 1] ^= 0xFF;
       return zip.bytes;
     },
     ReadFault::None, {"a", "b", "c"}},
    {"FirstRecordDamaged",
     [] {
       LaidOutZip zip = layOutZip(threeEntries());
       // With the very first record unreadable nothing could be listed, and this is reported as
       // damage, not as an empty archive.
       zip.bytes[zip.centralRecordOffsets[0]] = 'X';
       return zip.bytes;
     },
     ReadFault::DamagedData, {}},
    {"DirectoryOffsetPastEnd",
     [] {
       LayoutArchive layout = threeEntries();
       // Far beyond the file, yet not 0xFFFFFFFF, the value that sends a reader to the ZIP64
       // record, so the plain offset itself is judged.
       layout.directoryOffsetOverride = 0xFFFFFFF0;
       return layOutZip(layout).bytes;
     },
     ReadFault::TruncatedArchive, {}},
    {"LastNameRunsPastEnd",
     [] {
       // The third record claims a name longer than the rest of the file.
       LaidOutZip zip = layOutZip(threeEntries());
       const std::size_t third = zip.centralRecordOffsets[2];
       // Bytes 28 and 29 of a central record are the length of its name, here set to 65535.
       zip.bytes[third + 28] = 0xFF;
       zip.bytes[third + 29] = 0xFF;
       return zip.bytes;
     },
     ReadFault::None, {"a", "b"}},
    {"HugeExtraLengthEndsTheWalk",
     [] {
       // 46 + n fits, but the skip lands outside the file: the next record is missing.
       LaidOutZip zip = layOutZip(threeEntries());
       const std::size_t second = zip.centralRecordOffsets[1];
       // Bytes 30 and 31 are the length of the extra field. The name of "b" can still be read, so
       // "b" is listed, and only the step to the record of "c" goes astray.
       zip.bytes[second + 30] = 0xFF;
       zip.bytes[second + 31] = 0xFF;
       return zip.bytes;
     },
     ReadFault::None, {"a", "b"}},
    {"OnlyAnEndRecord", [] { return layOutZip(LayoutArchive{}).bytes; }, ReadFault::NotAnArchive, {}},
    {"ShorterThanAnEndRecord",
     [] {
       std::vector<std::uint8_t> bytes = layOutZip(LayoutArchive{}).bytes;
       // One byte less than the end record needs, which checks the lower bound of the search for
       // it.
       bytes.pop_back();
       return bytes;
     },
     ReadFault::NotAnArchive, {}},
    {"NoEndRecord", [] { return std::vector<std::uint8_t>(4096, 'P'); }, ReadFault::NotAnArchive, {}},
    {"EmptyFile", [] { return std::vector<std::uint8_t>{}; }, ReadFault::NotAnArchive, {}},
    {"CutShortBeforeTheDirectory",
     [] {
       // A download that broke off: the records start, the end record never comes.
       std::vector<std::uint8_t> bytes = layOutZip(threeEntries()).bytes;
       // The first local record takes 30 + 1 + 1 = 32 bytes, so 40 bytes hold it whole and cut the
       // second one in its header. A file that begins like a ZIP is reported as truncated, unlike
       // the one filled with the letter P above.
       bytes.resize(40);
       return bytes;
     },
     ReadFault::TruncatedArchive, {}},
};

// Holds no state: it only ties the tests to their case type.
class ListingTest : public testing::TestWithParam<ListingCase> {};

// The names are compared after a fault too, where the expected list is empty, so a failed load
// must not leave entries behind.
TEST_P(ListingTest, OpensWithTheExpectedEntries) {
  ZipArchive archive;
  EXPECT_EQ(archive.loadBytes(GetParam().build()), GetParam().fault);
  EXPECT_EQ(entryNames(archive), GetParam().names);
}

// A test is then called after its row, for example
// ZipArchive/ListingTest.OpensWithTheExpectedEntries/Plain.
INSTANTIATE_TEST_SUITE_P(ZipArchive, ListingTest, testing::ValuesIn(kListingCases),
                         caseName<ListingCase>);

// The second load fails, and the entries of the first one must be gone all the same. Asking for
// "a" gives the fault's name in angle brackets, which is how extractedPartOrFault shows a fault.
TEST(ZipArchive, OpenForgetsThePreviousArchive) {
  ZipArchive archive;
  ASSERT_EQ(archive.loadBytes(layOutZip(threeEntries()).bytes), ReadFault::None);
  EXPECT_EQ(archive.loadBytes(std::vector<std::uint8_t>(100, 0)), ReadFault::NotAnArchive);
  EXPECT_TRUE(archive.entries.empty());
  EXPECT_EQ(extractedPartOrFault(archive, "a"), "<MissingSheet>");
}

// Part names ignore ASCII letter case. An entry of exactly the asked name is preferred.
TEST(ZipArchive, PartsAreFoundWithoutRegardToLetterCase) {
  ZipArchive archive;
  // Two entries differ only in the case of one letter. A request spelled like the second gets the
  // second, though the first would match without regard to case. The request in capitals matches
  // neither exactly and gets the first in the list.
  ASSERT_EQ(archive.loadBytes(buildStoredZip({{"XL/Workbook.xml", "upper"},
                                              {"xl/sharedStrings.xml", "first"},
                                              {"xl/SharedStrings.xml", "second"}})),
            ReadFault::None);
  EXPECT_EQ(extractedPartOrFault(archive, "xl/workbook.xml"), "upper");
  EXPECT_EQ(extractedPartOrFault(archive, "xl/SharedStrings.xml"), "second");
  EXPECT_EQ(extractedPartOrFault(archive, "XL/SHAREDSTRINGS.XML"), "first");
  // A name that is only the beginning of an entry's name does not match it.
  EXPECT_EQ(archive.findPart("xl/workbook.xm"), nullptr);
  // Bytes outside ASCII in a request are simply compared, and here find nothing.
  EXPECT_EQ(extractedPartOrFault(archive, "xl/\xC5\x82.xml"), "<MissingSheet>");
}

// One archive, one request, the expected result of extractPart.
struct ExtractCase {
  // Read by caseName and PrintTo, so it has to be unique in the table below.
  const char* name;
  std::function<std::vector<std::uint8_t>()> build;
  // The part name to ask for, which may differ from the one stored.
  std::string request;
  std::string contents;  // empty when there is a fault
  // None by default, so rows that expect contents can leave it out.
  ReadFault fault = ReadFault::None;
};

// GoogleTest finds this through the namespace of the case type, so it has to stay in the same
// namespace as ExtractCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const ExtractCase& c, std::ostream* os) { *os << c.name; }

// The name is stored as given, including a leading slash. The part lookup does not strip one, as
// the case LeadingSlash shows.
std::vector<std::uint8_t> workbookNamed(const std::string& stored) {
  LayoutArchive layout;
  layout.members = {storedMember(stored, "<workbook/>")};
  return layOutZip(layout).bytes;
}

LayoutArchive one(const LayoutMember& member) {
  LayoutArchive layout;
  layout.members = {member};
  return layout;
}

std::vector<std::uint8_t> singleMember(const LayoutMember& member) {
  return layOutZip(one(member)).bytes;
}

// Changes the label only: the data stay as they were, since an unsupported method must be refused
// before anything tries to read them.
LayoutMember withMethod(LayoutMember member, std::uint16_t method) {
  member.method = method;
  return member;
}

// One member laid out with its true CRC and size, then changed by `bend`.
std::vector<std::uint8_t> bentMember(LayoutMember member,
                                     const std::function<void(LayoutMember&)>& bend) {
  // The change is made on the function's own copy and before the layout, so the false figure is
  // written by layOutZip in the same way as a true one.
  bend(member);
  return singleMember(member);
}

// The offset is at byte 42 of a central record, four bytes with the lowest first. Only the pointer
// changes and the local records stay where they are, so one entry can be aimed at the record of
// another.
void setLocalHeaderOffset(LaidOutZip& zip, std::size_t entry, std::size_t offset) {
  for (std::size_t i = 0; i < 4; ++i) {
    zip.bytes[zip.centralRecordOffsets[entry] + 42 + i] =
        static_cast<std::uint8_t>((offset >> (8 * i)) & 0xFF);
  }
}

// Two central records, "a" and "b", that name one local record.
std::vector<std::uint8_t> twoNamesForOneRecord() {
  // The first two members have the same contents, so size and CRC fit under either name, and only
  // the shared place can give them away. "c" keeps a record of its own, to show that the others
  // stay readable.
  LayoutArchive layout;
  layout.members = {storedMember("a", "the same bytes"), storedMember("b", "the same bytes"),
                    storedMember("c", "333")};
  LaidOutZip zip = layOutZip(layout);
  setLocalHeaderOffset(zip, 1, zip.localHeaderOffsets[0]);
  return zip.bytes;
}

// The shape of the non-recursive zip bomb: the record of "inner" lies inside
// the data of "outer", so one stored stream is read under both names.
std::vector<std::uint8_t> recordInsideAnotherOnesData() {
  const LayoutMember inner = storedMember("inner", "payload");
  const LaidOutZip innerZip = layOutZip(one(inner));
  // Everything before the directory, which is the local record of "inner" alone: 30 + 5 + 7 = 42
  // bytes.
  const std::string innerRecord(innerZip.bytes.begin(),
                                innerZip.bytes.begin() +
                                    static_cast<std::ptrdiff_t>(innerZip.centralRecordOffsets[0]));
  LayoutArchive layout;
  // "inner" is also laid out as a normal member, which gives it a central record. The next lines
  // point that record at the copy within the data of "outer".
  layout.members = {storedMember("outer", innerRecord), inner};
  LaidOutZip zip = layOutZip(layout);
  // The data of "outer" start after its 30 byte header and its 5 letter name, so the record of
  // "inner" is taken to begin 35 bytes after that of "outer".
  setLocalHeaderOffset(zip, 1, zip.localHeaderOffsets[0] + 30 + std::string("outer").size());
  return zip.bytes;
}

// The rows run from the name lookup over sizes and checksums to records that overlap, cannot be
// decoded or leave the file. Size and checksum cases change one figure of a sound member, so the
// expected fault belongs to that figure.
const ExtractCase kExtractCases[] = {
    {"ExactName", [] { return workbookNamed("xl/workbook.xml"); }, "xl/workbook.xml",
     "<workbook/>"},
    {"LeadingSlash", [] { return workbookNamed("/xl/workbook.xml"); }, "xl/workbook.xml", "",
     ReadFault::MissingSheet},
    {"PrefixOfName", [] { return workbookNamed("xl/workbook.xml"); }, "xl/workbook.xm", "",
     ReadFault::MissingSheet},
    {"DuplicateNamesFirstWins",
     [] {
       LayoutArchive layout;
       // "dup" is there twice with different contents, with another entry in between. Both match
       // exactly, and the earlier one in the directory is read.
       layout.members = {storedMember("dup", "first"), storedMember("other", "x"),
                         storedMember("dup", "second")};
       return layOutZip(layout).bytes;
     },
     "dup", "first"},
    {"LongerLocalExtraField",
     [] {
       LayoutMember m = storedMember("s.xml", "<sst/>");
       // The extra field of the local header has 28 bytes, and the central one has another length.
       // The data start at 30 + 5 + 28 = 63 bytes from the local header, so its own length field
       // has to be used: the central one would give a wrong start.
       m.localExtra = std::string(28, '\x7f');
       m.centralExtra = "\x01\x00\x00\x00";
       return singleMember(m);
     },
     "s.xml", "<sst/>"},
    {"DeflateWithDataDescriptor",
     [] {
       LayoutMember m = deflateMember("xl/styles.xml", "<xf/>", 60);
       // With a data descriptor the figures of a member follow its data. The contents must still
       // come out whole, 60 times 5 characters, or 300 bytes.
       m.dataDescriptor = true;
       return singleMember(m);
     },
     "xl/styles.xml", repeated("<xf/>", 60)},
    {"StoredWithWrongCrc",
     [] { return bentMember(storedMember("c", "checked"), [](LayoutMember& m) { m.crc ^= 1; }); },
     "c", "", ReadFault::CrcMismatch},
    {"DeflatedWithWrongCrc",
     [] {
       // Flips the highest bit of the CRC, where the stored case above flips the lowest, so both
       // ends of the value are compared.
       return bentMember(deflateMember("d", "<v>306000</v>", 9),
                         [](LayoutMember& m) { m.crc ^= 0x80000000u; });
     },
     "d", "", ReadFault::CrcMismatch},
    {"StoredDeclaringOneByteMore",
     [] {
       // Five bytes stored and six declared. The mismatch is reported, and no byte from behind the
       // data is handed out.
       return bentMember(storedMember("s", "12345"), [](LayoutMember& m) { ++m.uncompressedSize; });
     },
     "s", "", ReadFault::CrcMismatch},
    {"StoredDeclaringOneByteLess",
     [] {
       return bentMember(storedMember("s", "12345"), [](LayoutMember& m) { --m.uncompressedSize; });
     },
     "s", "", ReadFault::CrcMismatch},
    {"DeflatedDeclaringOneByteMore",
     [] {
       // The stream inflates well to 500 bytes, one fewer than declared. Nothing is wrong for the
       // decoder, so the fault is found by the check afterwards.
       return bentMember(deflateMember("d", "0123456789", 50),
                         [](LayoutMember& m) { ++m.uncompressedSize; });
     },
     "d", "", ReadFault::CrcMismatch},
    {"DeflatedDeclaringOneByteLess",
     [] {
       // Here 499 bytes are declared and the stream makes 500, so it grows past its declaration
       // while inflating. That gives DamagedData and not CrcMismatch.
       return bentMember(deflateMember("d", "0123456789", 50),
                         [](LayoutMember& m) { --m.uncompressedSize; });
     },
     "d", "", ReadFault::DamagedData},
    {"DeflatedDeclaringFarTooMuch",
     [] {
       // About 4 GiB declared, beyond the 1 GiB an extraction may make, so the declaration decides
       // and not the 500 bytes really there.
       return bentMember(deflateMember("big", "0123456789", 50),
                         [](LayoutMember& m) { m.uncompressedSize = 0xFFFFFFFF; });
     },
     "big", "", ReadFault::OverBudget},
    {"DeflatedDeclaringFarTooLittle",
     [] {
       // 5000 bytes from a member that declares 1: the declared size bounds the output, however
       // long the stream goes on.
       return bentMember(deflateMember("small", "0123456789", 500),
                         [](LayoutMember& m) { m.uncompressedSize = 1; });
     },
     "small", "", ReadFault::DamagedData},
    {"TwoNamesForOneRecordFirst", twoNamesForOneRecord, "a", "", ReadFault::OverlappingEntries},
    {"TwoNamesForOneRecordSecond", twoNamesForOneRecord, "b", "", ReadFault::OverlappingEntries},
    {"TwoNamesForOneRecordLeaveOthersReadable", twoNamesForOneRecord, "c", "333"},
    {"RecordInsideAnotherOnesData", recordInsideAnotherOnesData, "inner", "",
     ReadFault::OverlappingEntries},
    {"RecordHoldingAnotherOne", recordInsideAnotherOnesData, "outer", "",
     ReadFault::OverlappingEntries},
    {"EmptyStoredEntry", [] { return singleMember(storedMember("empty", "")); }, "empty", ""},
    {"Method12", [] { return singleMember(withMethod(storedMember("m", "BZh9"), 12)); }, "m", "",
     ReadFault::UnsupportedMethod},
    {"Method14", [] { return singleMember(withMethod(storedMember("m", "]\0\0"), 14)); }, "m", "",
     ReadFault::UnsupportedMethod},
    {"EncryptedEntry",
     [] {
       LaidOutZip zip = layOutZip(one(storedMember("e", "sealed")));
       // Byte 8 of a central record starts its flags, whose lowest bit marks an encrypted entry.
       // It is reported like a method that cannot be read.
       zip.bytes[zip.centralRecordOffsets[0] + 8] |= 1;
       return zip.bytes;
     },
     "e", "", ReadFault::UnsupportedMethod},
    {"NameNotPresent", [] { return singleMember(deflateMember("m", "abc", 5)); }, "n", "",
     ReadFault::MissingSheet},
    {"DamagedDeflateData",
     [] {
       LayoutMember m = deflateMember("d", "abc", 5);
       m.data[0] = static_cast<char>(0x07);  // final block of type 3
       return singleMember(m);
     },
     "d", "", ReadFault::DamagedData},
    {"LocalHeaderSignatureWrong",
     [] {
       LaidOutZip zip = layOutZip(threeEntries());
       // Breaks the last byte of the local signature only. The directory is whole, so the archive
       // opens and the damage shows when "b" is extracted.
       zip.bytes[zip.localHeaderOffsets[1] + 3] = 0;
       return zip.bytes;
     },
     "b", "", ReadFault::DamagedData},
    {"LocalHeaderOffsetPastEnd",
     [] {
       LaidOutZip zip = layOutZip(threeEntries());
       const std::size_t record = zip.centralRecordOffsets[0];
       for (std::size_t i = 0; i < 4; ++i) zip.bytes[record + 42 + i] = 0xFF;
       return zip.bytes;
     },
     "a", "", ReadFault::TruncatedArchive},
    {"LocalHeaderCutByEndOfFile",
     [] {
       // The local header would need 30 bytes; only the end record follows it.
       LaidOutZip zip = layOutZip(threeEntries());
       // An offset inside the file, but with only 20 bytes from there to the end. Checking the
       // offset alone would not be enough: the whole header has to fit.
       const std::uint32_t closeToEnd = static_cast<std::uint32_t>(zip.bytes.size() - 20);
       const std::size_t record = zip.centralRecordOffsets[2];
       for (std::size_t i = 0; i < 4; ++i) {
         zip.bytes[record + 42 + i] = static_cast<std::uint8_t>((closeToEnd >> (8 * i)) & 0xFF);
       }
       return zip.bytes;
     },
     "c", "", ReadFault::TruncatedArchive},
    {"DataRunsPastEnd",
     [] {
       LaidOutZip zip = layOutZip(threeEntries());
       const std::size_t record = zip.centralRecordOffsets[2];
       // Bytes 20 to 23 are the compressed size, set to 0x7FFFFFFF. The local record is in order,
       // and only the end of its data lies outside the file.
       zip.bytes[record + 20] = 0xFF;
       zip.bytes[record + 21] = 0xFF;
       zip.bytes[record + 22] = 0xFF;
       zip.bytes[record + 23] = 0x7F;
       return zip.bytes;
     },
     "c", "", ReadFault::TruncatedArchive},
    {"LocalExtraRunsPastEnd",
     [] {
       LaidOutZip zip = layOutZip(threeEntries());
       // Bytes 28 and 29 of a local header are the length of its extra field. At 65535 the start
       // of the data already lies past the end.
       zip.bytes[zip.localHeaderOffsets[2] + 28] = 0xFF;
       zip.bytes[zip.localHeaderOffsets[2] + 29] = 0xFF;
       return zip.bytes;
     },
     "c", "", ReadFault::TruncatedArchive},
};

// Like ListingTest, only the link between the test body and its cases.
class ExtractTest : public testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractTest, GivesTheExpectedContents) {
  ZipArchive archive;
  // Loading must succeed in each case, the damaged ones included: faults in a member's data or
  // local header are left for extraction to find.
  ASSERT_EQ(archive.loadBytes(GetParam().build()), ReadFault::None);
  // Filled beforehand, so the comparison below shows two things: contents replace what was there
  // and are not added to it, and after a fault the output is empty.
  std::string out = "left over";
  EXPECT_EQ(archive.extractPart(GetParam().request, out), GetParam().fault);
  EXPECT_EQ(out, GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(ZipArchive, ExtractTest, testing::ValuesIn(kExtractCases),
                         caseName<ExtractCase>);

// Fixed-block copies of 258 bytes at distance 1 cost 13 bits each: about
// 6.5 MB of data that would inflate past the 1 GiB an extraction may make,
// in a member that declares just that much.
TEST(ZipArchive, DecompressionBombIsUnreadable) {
  // One copy more than fits: 4161791 copies of 258 bytes and the one literal come to 255 bytes
  // over the 1 GiB limit.
  const std::size_t copies = kMaxInflatedSize / 258 + 1;
  BitWriter w;
  // 13 bits for each copy, plus a few bytes for the header, the literal and the end symbol, so
  // several megabytes are written without the buffer growing.
  w.bytes.reserve(copies * 13 / 8 + 16);
  w.header(true, 1);
  // The copies at distance 1 need one byte before them to repeat.
  fixedLiteral(w, 'B');
  for (std::size_t i = 0; i < copies; ++i) fixedCopy(w, 258, 1);
  fixedLiteral(w, 256);
  LayoutMember m;
  m.name = "xl/worksheets/sheet1.xml";
  m.method = 8;
  m.data.assign(w.bytes.begin(), w.bytes.end());
  // Exactly the limit, which the budget still allows. One byte more would be refused on the
  // declaration alone, and the decoder would not be put to the test. No CRC is set, since decoding
  // never gets as far as comparing it.
  m.uncompressedSize = static_cast<std::uint32_t>(kMaxInflatedSize);
  ZipArchive archive;
  ASSERT_EQ(archive.loadBytes(singleMember(m)), ReadFault::None);
  // It declares no more than an extraction may make, so the decoder stops
  // it when it passes what it declares.
  EXPECT_EQ(extractedPartOrFault(archive, m.name), "<DamagedData>");
}

// A flipped bit in a member's data either makes the extraction fail or, in
// the padding after the final block, changes nothing: it never gives other
// contents. Many such flips still inflate, so only the checksum catches them.
TEST(ZipArchive, NoFlippedDataBitGivesOtherContents) {
  const std::string unit = "<row r=\"7\"><c r=\"D7\"><v>306000</v></c></row>";
  // A stored member depends on the checksum alone, while a deflated one may fail in the decoder
  // first. So both kinds go through the same flips.
  for (const LayoutMember& member :
       {storedMember("stored.xml", repeated(unit, 3)), deflateMember("deflated.xml", unit, 3)}) {
    SCOPED_TRACE(member.name);
    const LaidOutZip zip = layOutZip(one(member));
    // The members have no extra field, so the data follow the 30 byte header and the name.
    const std::size_t dataStart = zip.localHeaderOffsets[0] + 30 + member.name.size();
    // Counts the flips that the decoder does not notice. The test says something about the
    // checksum only if there are some.
    int flipsThatInflateToOtherBytes = 0;
    // Covers the member's data and nothing else, so the headers and the directory stay right
    // throughout.
    for (std::size_t bit = 0; bit < member.data.size() * 8; ++bit) {
      std::vector<std::uint8_t> bytes = zip.bytes;
      // Works on a fresh copy each time, so one bit differs and flips do not add up.
      bytes[dataStart + bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
      if (member.method == 8) {
        std::string inflated;
        // Inflates directly, without the archive and its checks, to see what the decoder alone
        // makes of the changed data.
        if (inflate(bytes.data() + dataStart, member.data.size(), inflated) &&
            inflated != repeated(unit, 3)) {
          ++flipsThatInflateToOtherBytes;
        }
      }
      ZipArchive archive;
      ASSERT_EQ(archive.loadBytes(bytes), ReadFault::None);
      std::string out;
      // A fault is a good result here and needs no check. Success is allowed only with the
      // original contents.
      if (archive.extractPart(member.name, out) == ReadFault::None) {
        EXPECT_EQ(out, repeated(unit, 3)) << "bit " << bit;
      }
    }
    if (member.method == 8) {
      // Without at least one such flip, the loop would have passed with no CRC check at all.
      EXPECT_GT(flipsThatInflateToOtherBytes, 0);
    }
  }
}

// Files on disk: a folder of this test's own, removed at the end.
class ZipFileTest : public testing::Test {
 protected:
  // The folder's name joins the test's name with the address of the fixture, which keeps tests
  // that run at the same time out of each other's files.
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("tavren-zip-") + info->name() + "-" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // This form of remove_all reports through the error code and does not throw, so a folder that
    // cannot be removed does not turn a passed test into a failed one.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // Writes in binary mode, so line endings are not translated on Windows. The stream closes on
  // return, before a test opens the path.
  std::filesystem::path write(const std::u16string& name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good());
    return path;
  }
  // Set in SetUp before each test. Tests use it directly for paths that write does not create.
  std::filesystem::path folder_;
};

TEST_F(ZipFileTest, OpensAFileWithPolishLettersInItsName) {
  // The name holds letters outside ASCII and a blank, and is handed over as UTF-16, so it must
  // reach the file system without passing through a narrow code page.
  const std::filesystem::path path = write(u"wyciąg żółć.xlsx", layOutZip(threeEntries()).bytes);
  ZipArchive archive;
  ASSERT_EQ(loadArchiveFile(archive, path.u16string()), ReadFault::None);
  EXPECT_EQ(entryNames(archive), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(extractedPartOrFault(archive, "c"), "333");
}

TEST_F(ZipFileTest, MissingFileDoesNotOpen) {
  ZipArchive archive;
  // Nothing was written under this name. The fault says that the file could not be read, which
  // differs from a file that was read and is no archive.
  EXPECT_EQ(loadArchiveFile(archive, (folder_ / u"nie ma.xlsx").u16string()), ReadFault::UnreadableFile);
  EXPECT_TRUE(archive.bytes.empty());
  EXPECT_TRUE(archive.entries.empty());
}

TEST_F(ZipFileTest, FolderDoesNotOpen) {
  ZipArchive archive;
  // A folder exists and has a path, but it has no bytes to read, and it gives the same fault as a
  // missing file.
  EXPECT_EQ(loadArchiveFile(archive, folder_.u16string()), ReadFault::UnreadableFile);
}

TEST_F(ZipFileTest, ReadWholeFileGivesTheBytes) {
  std::vector<std::uint8_t> bytes;
  // Since 7 is odd, each run of 256 bytes holds every byte value once, among them line feeds and
  // the 0x1A that text mode on Windows takes for an end of file. 70000 bytes is also more than 64
  // KiB.
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
  const std::filesystem::path path = write(u"data.bin", bytes);
  // Starts with other bytes, which must be replaced and not kept in front of the file's.
  std::vector<std::uint8_t> read = {1, 2, 3};
  ASSERT_EQ(readWholeFile(path.u16string(), read), ReadFault::None);
  EXPECT_EQ(read, bytes);
}

TEST_F(ZipFileTest, ReadWholeFileOfAnEmptyFile) {
  const std::filesystem::path path = write(u"empty.bin", {});
  std::vector<std::uint8_t> read = {1, 2, 3};
  // An empty file is read successfully into an empty vector. That it is no archive is for
  // loadBytes to say.
  EXPECT_EQ(readWholeFile(path.u16string(), read), ReadFault::None);
  EXPECT_TRUE(read.empty());
}

TEST_F(ZipFileTest, ReadWholeFileAcceptsExactly512MiBAndNotOneByteMore) {
  // The stream below lives in a scope of its own, so the empty file is closed before its size is
  // changed.
  const std::filesystem::path path = folder_ / u"large.bin";
  { std::ofstream create(path, std::ios::binary); }
  // Sparse: the size is set, nothing is written.
  std::filesystem::resize_file(path, kMaxArchiveFileSize);
  std::vector<std::uint8_t> read;
  // Exactly at the limit the read succeeds, and the last byte is checked because resize_file fills
  // the added length with zeros.
  ASSERT_EQ(readWholeFile(path.u16string(), read), ReadFault::None);
  EXPECT_EQ(read.size(), kMaxArchiveFileSize);
  EXPECT_EQ(read.back(), 0);
  // Swapping with a temporary frees the 512 MiB at once. clear() would keep the capacity for the
  // rest of the test.
  std::vector<std::uint8_t>().swap(read);

  std::filesystem::resize_file(path, kMaxArchiveFileSize + 1);
  // Filled again, so the check for an empty result after the fault means something.
  read = {1, 2, 3};
  EXPECT_EQ(readWholeFile(path.u16string(), read), ReadFault::OverBudget);
  EXPECT_TRUE(read.empty());
  // The same fault as for those bytes already in memory.
  ZipArchive archive;
  EXPECT_EQ(loadArchiveFile(archive, path.u16string()), ReadFault::OverBudget);
}

TEST_F(ZipFileTest, RelativePathOpens) {
  write(u"relative.xlsx", layOutZip(threeEntries()).bytes);
  // The working folder belongs to the whole process, so it is remembered here and put back below.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  ZipArchive archive;
  // The result is kept and checked only after the working folder is restored, so that no check
  // runs while it is changed. TearDown could also fail to remove a folder that is still the
  // current one.
  const ReadFault fault = loadArchiveFile(archive, u"relative.xlsx");
  std::filesystem::current_path(before);
  EXPECT_EQ(fault, ReadFault::None);
}
#ifdef _WIN32
// A spreadsheet program holds the workbook it shows open for writing.
TEST_F(ZipFileTest, FileHeldOpenForWritingIsRead) {
  const std::filesystem::path path = write(u"busy.xlsx", layOutZip(threeEntries()).bytes);
  // The handle lets others read and write beside it. As it has write access itself, Windows
  // refuses any later open that does not share writing, so the reader must ask for that sharing to
  // get in.
  HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Fatal, since without the handle the file would not be held and the rest would prove nothing.
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  ZipArchive archive;
  EXPECT_EQ(loadArchiveFile(archive, path.u16string()), ReadFault::None);
  EXPECT_EQ(archive.entries.size(), 3u);
  // Closed before TearDown, because the handle does not share deletion and would keep the folder
  // from being removed.
  CloseHandle(writer);
}

#endif

}  // namespace
