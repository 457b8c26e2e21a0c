// Replacing a file's contents: the temporary file, the rename and targets that are not plain files.
#include "text/replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/xlsx_builder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

std::string utf8FromPath(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

// A folder of its own per test, so that its listing shows every file made.
fs::path freshFolder(const std::string& name) {
  const fs::path folder = pathFromUtf8(testTempPath(name));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::vector<std::string> fileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(utf8FromPath(entry.path().filename()));
  }
  return names;
}

std::string contents(const fs::path& path) { return readFileBytes(utf8FromPath(path)); }

TEST(FileReplacement, CreatesANewFileAndReplacesAnOldOneLeavingNothingElse) {
  const fs::path folder = freshFolder("replace-plain");
  const fs::path target = folder / "report.csv";
  ASSERT_TRUE(replaceFileContents(target, "first"));
  EXPECT_EQ(contents(target), "first");
  ASSERT_TRUE(replaceFileContents(target, std::string(100000, 'x')));
  EXPECT_EQ(contents(target), std::string(100000, 'x'));
  ASSERT_TRUE(replaceFileContents(target, ""));
  EXPECT_EQ(contents(target), "");
  EXPECT_EQ(fileNames(folder), std::vector<std::string>{"report.csv"});
}

TEST(FileReplacement, RelativePathIsInTheCurrentFolder) {
  const fs::path folder = freshFolder("replace-relative");
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  const bool written = replaceFileContents("relative.csv", "data");
  fs::current_path(before);
  EXPECT_TRUE(written);
  EXPECT_EQ(contents(folder / "relative.csv"), "data");
  EXPECT_EQ(fileNames(folder), std::vector<std::string>{"relative.csv"});
}

TEST(FileReplacement, FolderOrMissingFolderIsAFailure) {
  const fs::path folder = freshFolder("replace-folder");
  fs::create_directory(folder / "sub");
  EXPECT_FALSE(replaceFileContents(folder / "sub", "data"));
  EXPECT_FALSE(replaceFileContents(folder / "missing" / "report.csv", "data"));
  EXPECT_FALSE(replaceFileContents(fs::path(), "data"));
  EXPECT_EQ(fileNames(folder), std::vector<std::string>{"sub"});
}

#ifdef _WIN32
// The target is held open by another program that does not let it be
// replaced: the rename fails at the very end, and nothing may be lost.
TEST(FileReplacement, TargetThatCannotBeReplacedKeepsItsContents) {
  const fs::path folder = freshFolder("replace-held");
  const fs::path target = folder / "report.csv";
  ASSERT_TRUE(replaceFileContents(target, "old"));
  HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const bool written = replaceFileContents(target, "new");
  CloseHandle(held);
  EXPECT_FALSE(written);
  EXPECT_EQ(contents(target), "old");
  EXPECT_EQ(fileNames(folder), std::vector<std::string>{"report.csv"});
}

TEST(FileReplacement, DeviceIsWrittenInPlace) { EXPECT_TRUE(replaceFileContents(L"NUL", "data")); }
#else
bool isCharacterDevice(const char* path) {
  struct stat info;
  return ::stat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

// A device cannot be replaced by a rename (and as root a rename would swap
// the device node for a plain file): it is written in place.
TEST(FileReplacement, DeviceIsWrittenInPlaceAndStaysADevice) {
  EXPECT_TRUE(replaceFileContents("/dev/null", "data"));
  EXPECT_TRUE(isCharacterDevice("/dev/null"));
  EXPECT_FALSE(replaceFileContents("/dev/full", "data"));
  EXPECT_TRUE(isCharacterDevice("/dev/full"));
}

TEST(FileReplacement, LinkStaysALinkAndItsFileGetsTheContents) {
  const fs::path folder = freshFolder("replace-link");
  ASSERT_TRUE(replaceFileContents(folder / "real.csv", "old"));
  fs::create_symlink("real.csv", folder / "link.csv");
  ASSERT_TRUE(replaceFileContents(folder / "link.csv", "new"));
  EXPECT_TRUE(fs::is_symlink(folder / "link.csv"));
  EXPECT_EQ(contents(folder / "real.csv"), "new");
  EXPECT_EQ(fileNames(folder).size(), 2u);
}

TEST(FileReplacement, ReplacedFileKeepsItsPermissions) {
  const fs::path folder = freshFolder("replace-mode");
  const fs::path target = folder / "report.csv";
  ASSERT_TRUE(replaceFileContents(target, "old"));
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(replaceFileContents(target, "new"));
  struct stat info;
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}
#endif

}  // namespace
