// The whole-file read by a system path: only regular files; a pipe or a device is refused, not waited on.
#include "xlsx/read_whole_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/read_faults.h"
#include "support/xlsx_builder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

// Refused at once instead of blocking or never ending.

namespace {

namespace fs = std::filesystem;

class ReadWholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string utf8 =
        testTempPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
    folder_ = fs::path(std::u8string(utf8.begin(), utf8.end()));
    fs::create_directories(folder_);
  }

  fs::path write(const fs::path& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path folder_;
};

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST_F(ReadWholeFile, RegularFileIsRead) {
  const fs::path path = write("data.bin", std::string("PK\x03\x04 and more", 14));
  std::vector<std::uint8_t> read = {9};
  ASSERT_EQ(readWholeFile(path, read), ReadFault::None);
  EXPECT_EQ(read, bytesOf(std::string("PK\x03\x04 and more", 14)));
}

TEST_F(ReadWholeFile, FolderIsRefused) {
  std::vector<std::uint8_t> read = {9};
  EXPECT_EQ(readWholeFile(folder_, read), ReadFault::UnreadableFile);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(readWholeFile(fs::path(), read), ReadFault::UnreadableFile);
}

TEST_F(ReadWholeFile, TextPathGivesTheSameFile) {
  const fs::path path = write(u"wyci\u0105g \u017C\u00F3\u0142\u0107.xlsx", "abc");
  EXPECT_EQ(pathFromText(path.u16string()), path);
}

#ifdef _WIN32
// A named pipe with a server waiting: reading it would wait for the server.
TEST_F(ReadWholeFile, PipeAndDeviceAreRefused) {
  const wchar_t* name = L"\\\\.\\pipe\\tavren-read-whole-file-test";
  HANDLE server = CreateNamedPipeW(name, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                   4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  std::vector<std::uint8_t> read;
  EXPECT_EQ(readWholeFile(fs::path(name), read), ReadFault::UnreadableFile);
  CloseHandle(server);
  EXPECT_EQ(readWholeFile(fs::path(L"NUL"), read), ReadFault::UnreadableFile);
}

// A spreadsheet program keeps the workbook it shows open for writing; the
// reader must still read it, and must not keep it from being written,
// renamed or deleted meanwhile.
TEST_F(ReadWholeFile, FileHeldOpenByAWriterIsRead) {
  const fs::path path = write("open-in-a-spreadsheet.xlsx", "PK contents");
  struct Holder {
    const char* what;
    DWORD access;
    DWORD share;
  };
  const Holder holders[] = {
      {"held for writing", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
      {"held for deleting", GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE},
      {"held for everything",  GENERIC_READ | GENERIC_WRITE | DELETE,
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
  };
  for (const Holder& holder : holders) {
    HANDLE held = CreateFileW(path.c_str(), holder.access, holder.share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << holder.what;
    std::vector<std::uint8_t> read;
    EXPECT_EQ(readWholeFile(path, read), ReadFault::None) << holder.what;
    EXPECT_EQ(read, bytesOf("PK contents")) << holder.what;
    CloseHandle(held);
  }
  // A program that shares the file with no one still keeps the reader out.
  HANDLE exclusive = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  std::vector<std::uint8_t> read;
  EXPECT_EQ(readWholeFile(path, read), ReadFault::UnreadableFile);
  CloseHandle(exclusive);
}
#else
// Without O_NONBLOCK the open of a pipe without a writer never returns.
TEST_F(ReadWholeFile, PipeAndDevicesAreRefused) {
  const fs::path fifo = folder_ / "pipe.xlsx";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::uint8_t> read = {9};
  EXPECT_EQ(readWholeFile(fifo, read), ReadFault::UnreadableFile);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(readWholeFile(fs::path("/dev/zero"), read), ReadFault::UnreadableFile);
  EXPECT_EQ(readWholeFile(fs::path("/dev/null"), read), ReadFault::UnreadableFile);
}

// A Linux file name is bytes; one in ISO-8859-2 is no UTF-8 at all.
TEST_F(ReadWholeFile, NameThatIsNotUtf8IsReadByItsBytes) {
  const fs::path path = write(fs::path(std::string("Za\xBF\xF3\xB3\xE6.xlsx")), "zawarto\xB6\xE6");
  std::vector<std::uint8_t> read;
  ASSERT_EQ(readWholeFile(path, read), ReadFault::None);
  EXPECT_EQ(read, bytesOf("zawarto\xB6\xE6"));
}
#endif

}  // namespace
