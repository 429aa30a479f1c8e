#include "engine/core/file_util.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class PrefsTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("furrowkin-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    engine::SetDataFolder(folder_);
    engine::Prefs::Reload();
  }
  void TearDown() override {
    engine::SetWriteInterruptForTesting(false);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_F(PrefsTest, ValuesSurviveANewProcess) {
  engine::Prefs::SetInt("Coin", 42);
  engine::Prefs::SetFloat("speed", 1.5f);
  engine::Prefs::SetString("last_save_furrowkin", "农场");
  engine::Prefs::Reload(); // what a second process sees
  EXPECT_EQ(engine::Prefs::GetInt("Coin"), 42);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("speed"), 1.5f);
  EXPECT_EQ(engine::Prefs::GetString("last_save_furrowkin"), "农场");
  EXPECT_EQ(engine::Prefs::GetInt("missing", 7), 7);
  // A key read as the wrong kind falls back.
  EXPECT_EQ(engine::Prefs::GetInt("last_save_furrowkin", -1), -1);
}

TEST_F(PrefsTest, ASecondProcessReadsWhatTheFirstWrote) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Prefs::SetInt("TiLi", 5);
    engine::Prefs::SetString("last_save_furrowkin", "farm two");
    // _exit skips the test framework's own shutdown and TearDown, which would delete the folder
    // the parent is about to read. It also means the setters must have written the file themselves
    // before returning.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetInt("TiLi"), 5);
  EXPECT_EQ(engine::Prefs::GetString("last_save_furrowkin"), "farm two");
}

TEST_F(PrefsTest, InterruptedWriteKeepsThePreviousFile) {
  engine::Prefs::SetInt("Coin", 1);
  engine::SetWriteInterruptForTesting(true);
  engine::Prefs::SetInt("Coin", 2);
  // Switched off before the reload, so the outcome depends on the failed write alone: the old 1
  // must still be there, neither 2 nor a damaged file.
  engine::SetWriteInterruptForTesting(false);
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetInt("Coin"), 1);
}

TEST_F(PrefsTest, BrokenFileStartsEmpty) {
  ASSERT_TRUE(engine::WriteFileAtomic(folder_ / "prefs.json", "{not json"));
  engine::Prefs::Reload();
  EXPECT_FALSE(engine::Prefs::HasKey("Coin"));
  // A corrupt file must not block later saves either: the new value has to replace it and be
  // readable again.
  engine::Prefs::SetInt("Coin", 3);
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetInt("Coin"), 3);
}

// A damaged file is kept aside before anything is written over it; a file
// with one unreadable entry is kept too, and what could be read stays.
TEST_F(PrefsTest, ADamagedFileIsKeptAside) {
  const std::string broken = "{not json";
  ASSERT_TRUE(engine::WriteFileAtomic(folder_ / "prefs.json", broken));
  engine::Prefs::Reload();
  engine::Prefs::SetInt("Coin", 3);
  EXPECT_EQ(engine::ReadFile(folder_ / "prefs.json.bad").value_or(""), broken);

  const std::string partly = R"({"Coin": {"t": "i", "v": 4}, "odd": {"t": "i", "v": "x"}})";
  ASSERT_TRUE(engine::WriteFileAtomic(folder_ / "prefs.json", partly));
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetInt("Coin"), 4);
  EXPECT_EQ(engine::ReadFile(folder_ / "prefs.json.bad.1").value_or(""), partly);
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetInt("Coin"), 4);
  EXPECT_FALSE(engine::Prefs::HasKey("odd"));
}

TEST_F(PrefsTest, DeleteKeyAndAll) {
  engine::Prefs::SetInt("a", 1);
  engine::Prefs::SetInt("b", 2);
  engine::Prefs::DeleteKey("a");
  EXPECT_FALSE(engine::Prefs::HasKey("a"));
  engine::Prefs::DeleteAll();
  // Without this reload the check would only show that memory was cleared, not that the deletion
  // reached the file.
  engine::Prefs::Reload();
  EXPECT_FALSE(engine::Prefs::HasKey("b"));
}

} // namespace
