#pragma once
// A test fixture with a cache file path in a folder of its own, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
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

  std::filesystem::path folder_;
  std::u16string path_;
};
