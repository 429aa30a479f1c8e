#include "engine/core/file_util.h"
#include "engine/core/paths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class FileUtilTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("furrowkin-files-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    engine::SetWriteInterruptForTesting(false);
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

// Any name the folder accepts can be written, however little room is left
// for the temporary's suffix; the temporary of a long name stays one name.
TEST_F(FileUtilTest, EveryNameThatFitsCanBeWritten) {
  const std::string cjk = "农场"; // 6 bytes: the shortened temporary must not cut one
  for (size_t length : {1u, 200u, 251u, 252u, 254u, 255u}) {
    std::string name;
    while (name.size() + cjk.size() <= length) name += cjk;
    name += std::string(length - name.size(), 'x');
    SCOPED_TRACE(length);
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomic(folder_ / name, "bytes", &error)) << error;
    EXPECT_EQ(engine::ReadFile(folder_ / name).value_or(""), "bytes");
    fs::path temp = engine::TemporaryPathFor(folder_ / name);
    EXPECT_EQ(temp.parent_path(), folder_);
    EXPECT_LE(temp.filename().string().size(), 255u);
    EXPECT_TRUE(temp.filename().string().ends_with(".tmp"));
  }
  // Two long names that share their first bytes get different temporaries.
  std::string a(255, 'a'), b(255, 'a');
  b.back() = 'b';
  EXPECT_NE(engine::TemporaryPathFor(folder_ / a), engine::TemporaryPathFor(folder_ / b));
}

// A write killed before its rename leaves its temporary; the next time the
// data folder is opened it is gone, and the files beside it stay.
TEST_F(FileUtilTest, OpeningTheDataFolderRemovesStaleTemporaries) {
  ASSERT_TRUE(engine::WriteFileAtomic(folder_ / "farm.furrowkin", "old"));
  engine::SetWriteInterruptForTesting(true);
  EXPECT_FALSE(engine::WriteFileAtomic(folder_ / "farm.furrowkin", "new"));
  EXPECT_FALSE(engine::WriteFileAtomic(folder_ / std::string(255, 'l'), "new"));
  engine::SetWriteInterruptForTesting(false);
  ASSERT_TRUE(fs::exists(engine::TemporaryPathFor(folder_ / "farm.furrowkin")));
  fs::create_directory(folder_ / "kept.tmp"); // not a file: left alone

  engine::SetDataFolder(folder_);
  EXPECT_FALSE(fs::exists(engine::TemporaryPathFor(folder_ / "farm.furrowkin")));
  EXPECT_FALSE(fs::exists(engine::TemporaryPathFor(folder_ / std::string(255, 'l'))));
  EXPECT_EQ(engine::ReadFile(folder_ / "farm.furrowkin").value_or(""), "old");
  EXPECT_TRUE(fs::is_directory(folder_ / "kept.tmp"));
}

TEST_F(FileUtilTest, ReadsWholeFilesOfAnySize) {
  for (size_t size : {0u, 1u, 65535u, 65536u, 65537u, 3000000u}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    ASSERT_TRUE(engine::WriteFileAtomic(folder_ / "f", bytes));
    EXPECT_EQ(engine::ReadFile(folder_ / "f"), bytes) << size;
  }
  std::string error;
  EXPECT_FALSE(engine::ReadFile(folder_ / "missing", &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

} // namespace
