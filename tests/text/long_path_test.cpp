// The extended-length form of long paths, and long paths through the file helpers.
#include "text/long_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/xlsx_builder.h"
#include "text/replace_file.h"
#include "text/same_file.h"

namespace {

// Checks the extended-length spelling of Windows paths as plain text, then the file helpers on a
// real path of over 300 characters. The first test touches no disk and runs on every platform. The
// second builds nested folders under the temporary path, writes one file twice and reads it back
// through a separately assembled UTF-8 path.
TEST(ExtendedLengthForm, DrivesAndServersTakeThePrefixOthersStayAsGiven) {
  const struct {
    std::u16string full;
    std::u16string extended;
  } cases[] = {
      {u"C:\\Users\\Anna\\a.xlsx", u"\\\\?\\C:\\Users\\Anna\\a.xlsx"},
      {u"d:/data/a.xlsx", u"\\\\?\\d:\\data\\a.xlsx"},
      {u"\\\\server\\share\\a.xlsx", u"\\\\?\\UNC\\server\\share\\a.xlsx"},
      {u"\\\\?\\C:\\already", u"\\\\?\\C:\\already"},
      {u"\\\\.\\pipe\\name", u"\\\\.\\pipe\\name"},
      {u"relative\\a.xlsx", u"relative\\a.xlsx"},
      {u"C:relative", u"C:relative"},
      {u"\\rooted", u"\\rooted"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(extendedLengthForm(c.full), c.extended);
}

// A path of more than 260 characters: written, replaced, compared and, on
// Windows, put in the extended-length form.
TEST(LongPaths, FilesBeyond260CharactersAreWrittenAndCompared) {
  std::filesystem::path folder = pathFromUtf8(testTempPath("long-path"));
  std::filesystem::remove_all(folder);
  // Each name has 100 characters, so the length comes from nesting and no single name breaks the
  // usual limit of 255.
  for (int i = 0; i < 3; ++i) folder /= std::string(100, static_cast<char>('a' + i));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "export.csv";
  ASSERT_GT(file.native().size(), 300u);
  ASSERT_TRUE(replaceFileContents(file, "first"));
  ASSERT_TRUE(replaceFileContents(file, "second"));
  EXPECT_EQ(readFileBytes(testTempPath("long-path") + "/" + std::string(100, 'a') + "/" +
                          std::string(100, 'b') + "/" + std::string(100, 'c') + "/export.csv"),
            "second");
  EXPECT_TRUE(isSameFile(file, file));
#ifdef _WIN32
  const std::wstring openable = openablePath(file).native();
  EXPECT_EQ(openable.rfind(L"\\\\?\\", 0), 0u);
  EXPECT_TRUE(isSameFile(file, openablePath(file)));
#endif
  EXPECT_EQ(openablePath(std::filesystem::path("short.csv")), std::filesystem::path("short.csv"));
}

}  // namespace
