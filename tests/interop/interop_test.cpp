// Saves exchanged with a real, independent implementation of the format:
// Mono's binary formatter. One Mono process reads every file we wrote and
// writes its own files of the same records; both sides dump them in the same
// JSON form (floats as bits) and the dumps must be equal.
//
// Without Mono the tests are skipped, except under CI=true, where that fails.

#include "interop_cases.h"

#include "engine/core/file_util.h"
#include "game/core/save_tool.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Furrowkin::PlayerData;
using Furrowkin::SaveTool;

std::string Find(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return "";
}

std::string Read(const fs::path& path) {
  return engine::ReadFile(path).value_or("<missing " + path.string() + ">");
}

class Interop : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::string mcs = Find("mcs"), mono = Find("mono");
    if (mcs.empty() || mono.empty()) {
      problem_ = "Mono is not installed (apt-get install -y --no-install-recommends mono-mcs)";
      return;
    }
    dir_ = fs::temp_directory_path() / ("furrowkin-interop-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::path src = fs::path(FURROWKIN_SOURCE_DIR) / "tests" / "interop";
    std::string compile =
        "'" + mcs + "' -nologo -target:library -out:'" + (dir_ / "Furrowkin.dll").string() + "' '" +
        (src / "Furrowkin.cs").string() + "' && '" + mcs + "' -nologo -out:'" +
        (dir_ / "Interop.exe").string() + "' -r:'" + (dir_ / "Furrowkin.dll").string() + "' '" +
        (src / "Interop.cs").string() + "'";
    if (std::system(compile.c_str()) != 0) {
      problem_ = "mcs failed: " + compile;
      return;
    }
    for (const interop::Case& c : interop::Cases()) {
      std::shared_ptr<PlayerData> record = c.build();
      std::string stem = std::string("ours_") + c.name;
      std::string error;
      if (!SaveTool::WritePath(dir_ / (stem + ".furrowkin"), *record, &error) ||
          !engine::WriteFileAtomic(dir_ / (stem + ".json"), SaveTool::DumpJson(*record, true),
                                   &error)) {
        problem_ = error;
        return;
      }
    }
    std::string run =
        "cd '" + dir_.string() + "' && '" + mono + "' Interop.exe run '" + dir_.string() + "'";
    if (std::system(run.c_str()) != 0) problem_ = "mono failed: " + run;
  }
  static void TearDownTestSuite() {
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    if (!dir_.empty() && suite && !suite->Failed())
      fs::remove_all(dir_); // kept for a look on failure
  }
  void SetUp() override {
    if (problem_.empty()) return;
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true") FAIL() << problem_;
    GTEST_SKIP() << problem_;
  }

  static fs::path dir_;
  static std::string problem_;
};

fs::path Interop::dir_;
std::string Interop::problem_;

TEST_F(Interop, MonoReadsOurFilesAsWeDo) {
  for (const interop::Case& c : interop::Cases()) {
    std::string stem = std::string("ours_") + c.name;
    EXPECT_FALSE(fs::exists(dir_ / (stem + ".mono.err"))) << Read(dir_ / (stem + ".mono.err"));
    EXPECT_EQ(Read(dir_ / (stem + ".mono.json")), Read(dir_ / (stem + ".json"))) << c.name;
  }
}

TEST_F(Interop, WeReadMonoFilesAsMonoDoes) {
  for (const interop::Case& c : interop::Cases()) {
    std::string stem = std::string("mono_") + c.name;
    std::string error;
    std::shared_ptr<PlayerData> record =
        SaveTool::ReadPath<PlayerData>(dir_ / (stem + ".furrowkin"), &error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(SaveTool::DumpJson(*record, true), Read(dir_ / (stem + ".json"))) << c.name;
    // Shared entries come back shared.
    if (std::string(c.name) == "full") {
      EXPECT_EQ(*record->scene_objects.Find("deer"), *record->scene_objects.Find("deer_alias"));
      EXPECT_EQ(*(*record->inventories.Find("player_0"))->items.Find(0),
                *(*record->inventories.Find("player_equip_0"))->items.Find(10));
    }
  }
}

TEST_F(Interop, ANewWorldIsByteForByteWhatMonoWrites) {
  // Without entries there is no text identity to differ in: the two writers
  // give the same ids, metadata reuse and record order.
  EXPECT_EQ(Read(dir_ / "ours_empty.furrowkin"), Read(dir_ / "mono_empty.furrowkin"));
}

// A .NET null text comes back null, not "": a formatter-written save read and
// written again holds the same nulls and empty texts (its dump is the one
// Mono makes), and a save of ours comes back byte for byte.
TEST_F(Interop, NullTextsSurviveACopy) {
  std::string error;
  std::shared_ptr<PlayerData> mono =
      SaveTool::ReadPath<PlayerData>(dir_ / "mono_nulls.furrowkin", &error);
  ASSERT_TRUE(mono) << error;
  EXPECT_TRUE((*(*mono->inventories.Find("chest"))->items.Find(0))->item_id.IsNull());
  EXPECT_FALSE((*(*mono->inventories.Find("chest"))->items.Find(1))->item_id.IsNull());
  std::shared_ptr<PlayerData> copy = SaveTool::Decode<PlayerData>(SaveTool::Encode(*mono), &error);
  ASSERT_TRUE(copy) << error;
  EXPECT_EQ(SaveTool::DumpJson(*copy, true), Read(dir_ / "mono_nulls.json"));
  EXPECT_NE(SaveTool::DumpJson(*copy).find("\"item_id\": null"), std::string::npos);

  const std::string ours = Read(dir_ / "ours_nulls.furrowkin");
  std::shared_ptr<PlayerData> back = SaveTool::Decode<PlayerData>(ours, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(SaveTool::Encode(*back) == ours) << "our save of null texts changed in a copy";
}

TEST_F(Interop, BothSidesBuildTheSameRecord) {
  // The same operations give the same map order, Version and HashSize.
  for (const interop::Case& c : interop::Cases())
    EXPECT_EQ(Read(dir_ / (std::string("ours_") + c.name + ".json")),
              Read(dir_ / (std::string("mono_") + c.name + ".json")))
        << c.name;
}

} // namespace
