// Where a program finds its content (a build tree run in place, an installed
// or unpacked prefix, the working folder) and the log file of the last runs.

#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class InstallPathsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Not under TMPDIR: ctest points that into the build tree, whose own
    // content/ the walk up from the test's folders would find.
    root_ = fs::path("/tmp") / ("furrowkin-paths-" + std::to_string(getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    engine::StopLogFile();
    fs::remove_all(root_);
  }

  // A folder under the test's root; with `content` it holds a build list.
  fs::path Folder(const std::string& relative, bool content = false) const {
    fs::path folder = root_ / relative;
    fs::create_directories(folder);
    if (content) std::ofstream(folder / "build.json") << "{\"scenes\": []}";
    return folder;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
};

TEST_F(InstallPathsTest, ContentIsFoundFromTheProgramsFolderFirst) {
  struct Case {
    const char* name;
    const char* content;    // the folder made with a build list
    const char* executable; // where the program is
    const char* working;    // where it is started
    const char* expected;   // the folder found
  };
  const Case cases[] = {
      {"a build tree run in place", "tree/content", "tree/build/release/app", "elsewhere",
       "tree/content"},
      {"an installed prefix, started anywhere", "prefix/share/furrowkin", "prefix/bin",
       "home/player", "prefix/share/furrowkin"},
      {"an unpacked package", "unpacked/usr/share/furrowkin", "unpacked/usr/bin", "unpacked",
       "unpacked/usr/share/furrowkin"},
      {"only the working folder has content", "checkout/content", "bare/bin", "checkout/docs",
       "checkout/content"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder(c.content, true);
    fs::path found =
        engine::FindContentFolder(Folder(c.executable), Folder(c.working)).lexically_normal();
    EXPECT_EQ(found, (root_ / c.expected).lexically_normal());
    fs::remove_all(root_);
  }
}

TEST_F(InstallPathsTest, AFolderWithoutABuildListIsNotContent) {
  Folder("prefix/share/furrowkin"); // empty: a broken install
  fs::path found = engine::FindContentFolder(Folder("prefix/bin"), Folder("home"));
  // Nothing found: the working folder's content/, which the content check then reports.
  EXPECT_EQ(found, root_ / "home" / "content");
}

TEST_F(InstallPathsTest, TheLogFileKeepsTheLastRuns) {
  fs::path folder = root_ / "state" / "furrowkin"; // made by the first run
  for (int run = 1; run <= 7; ++run) {
    ASSERT_TRUE(engine::StartLogFile(folder, "furrowkin", "run " + std::to_string(run), 3));
    EXPECT_EQ(engine::LogFilePath(), folder / "furrowkin.log");
    engine::LogWarning("line of run " + std::to_string(run));
    engine::StopLogFile();
  }
  std::string last = Read(folder / "furrowkin.log");
  EXPECT_EQ(last.rfind("run 7\nstarted ", 0), 0u) << last;
  EXPECT_NE(last.find("[warning] line of run 7"), std::string::npos) << last;
  EXPECT_NE(Read(folder / "furrowkin.1.log").find("line of run 6"), std::string::npos);
  EXPECT_NE(Read(folder / "furrowkin.2.log").find("line of run 5"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "furrowkin.3.log"));
}

TEST_F(InstallPathsTest, TheLogFileGoesOnWhileTheLogIsSwitchedOff) {
  engine::LogCapture console;
  ASSERT_TRUE(engine::StartLogFile(root_, "furrowkin", "run"));
  engine::SetLogEnabled(false); // as the splash screen does
  engine::LogError("Scene don't exist: nowhere");
  engine::SetLogEnabled(true);
  engine::StopLogFile();
  EXPECT_TRUE(console.Lines().empty());
  EXPECT_NE(Read(root_ / "furrowkin.log").find("[error] Scene don't exist: nowhere"),
            std::string::npos);
}

TEST_F(InstallPathsTest, AnUnwritableLogFolderLeavesTheLogOnStderr) {
  std::ofstream(root_ / "state") << "a file, not a folder";
  EXPECT_FALSE(engine::StartLogFile(root_ / "state" / "furrowkin", "furrowkin", "run"));
  EXPECT_TRUE(engine::LogFilePath().empty());
  engine::LogInfo("still logged"); // no crash, no file
}

} // namespace
