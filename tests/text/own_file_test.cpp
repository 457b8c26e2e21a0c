// Our own small files by a UTF-16 path: a bounded read, and the replacing write.
#include "text/own_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/xlsx_builder.h"
#include "text/unicode.h"

namespace {

// Exercises the bounded read and the replacing write on files in the temporary folder, each
// prepared through a UTF-8 path and then handed over as UTF-16. The read limit is tried below, at
// and above the file's ten bytes.
TEST(OwnFile, ReadsAtMostTheGivenStartOfAFile) {
  const std::string path = testTempPath("own-file-start.txt");
  ASSERT_TRUE(writeTextToFile(path, "0123456789"));
  const std::u16string wide = utf8ToWide(path);
  EXPECT_EQ(readFileStart(wide, 4), "0123");
  EXPECT_EQ(readFileStart(wide, 10), "0123456789");
  EXPECT_EQ(readFileStart(wide, 100), "0123456789");
  // A limit of zero still succeeds with an empty string, which differs from the missing value that
  // an unusable path gives.
  EXPECT_EQ(readFileStart(wide, 0), "");
}

TEST(OwnFile, NothingIsReadOrWrittenWithoutAUsablePath) {
  EXPECT_FALSE(readFileStart(u"", 10).has_value());
  EXPECT_FALSE(readFileStart(utf8ToWide(testTempPath("own-file-missing.txt")), 10).has_value());
  EXPECT_FALSE(replaceOwnFile(u"", "data"));
  EXPECT_FALSE(replaceOwnFile(utf8ToWide(testTempPath("no-such-folder/own.txt")), "data"));
}

TEST(OwnFile, ReplacingWriteGivesTheNewContents) {
  const std::string path = testTempPath("own-file-write.txt");
  ASSERT_TRUE(writeTextToFile(path, "old contents, longer than the new"));
  EXPECT_TRUE(replaceOwnFile(utf8ToWide(path), "new"));
  EXPECT_EQ(readFileBytes(path), "new");
}

}  // namespace
