#pragma once
// A test fixture with a cache file path in a folder of its own, removed afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class CacheFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("tavren-cpi-" + std::to_string(std::random_device{}()) + "-" + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "cpi_cache.txt").u16string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The cache file's bytes with line ends as written on every platform.
  std::string readRaw() const {
    std::ifstream in(std::filesystem::path(path_), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // The file is written in text mode: Windows ends its lines with CR LF.
    std::string text = content.str();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }

  std::filesystem::path folder_;
  std::u16string path_;
};
