// The furrowkin program run the way a player or a script runs it: a window
// (SDL's offscreen driver) writing a screenshot of the farm, headless
// scripted runs whose saves repeat byte for byte, recorded or not, and the
// log file a run leaves in the state folder.

#include "engine/core/paths.h"
#include "engine/render/image.h"
#include "tests/shell_quote.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using fk_test::Quote;

class AppRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / "furrowkin-app-tests" / test->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program with `args` (the content folder given), output to a
  // log in the test's folder; the exit status.
  int Run(const std::vector<std::string>& args, const std::string& env = "") {
    std::string command = env;
    command.append(" ").append(Quote(FURROWKIN_PROGRAM));
    command.append(" --content ").append(Quote(FURROWKIN_CONTENT_DIR));
    for (const std::string& arg : args) command.append(" ").append(Quote(arg));
    command.append(" >>").append(Quote((dir_ / "log.txt").string())).append(" 2>&1");
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Log() const { return Read(dir_ / "log.txt"); }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name) << text;
  }

  fs::path dir_;
};

TEST_F(AppRunTest, AWindowOnTheFarmWritesAScreenshotWithAPictureAtEachPreset) {
  for (const char* preset : {"low", "medium", "high"}) {
    SCOPED_TRACE(preset);
    std::string shot = Path(std::string("farm-") + preset + ".png");
    // The GL and window libraries keep a few allocations to the end of the
    // process, which the leak checker of sanitizer builds would report.
    ASSERT_EQ(Run({"--scene", "farm", "--frames", "20", "--seed", "1", "--data-dir", Path("data"),
                   "--graphics", preset, "--screenshot", shot},
                  "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0"),
              0)
        << Log();
    engine::Image image = engine::Image::Load(shot);
    ASSERT_FALSE(image.Empty()) << Log();
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    // Not one flat colour: many distinct colours, and light and dark parts.
    std::set<uint32_t> colours;
    double sum = 0.0, sum_sq = 0.0;
    size_t n = 0;
    for (int y = 0; y < image.height; y += 8) {
      for (int x = 0; x < image.width; x += 8) {
        glm::vec4 c = image.At(x, y);
        colours.insert(uint32_t(c.r * 31) << 10 | uint32_t(c.g * 31) << 5 | uint32_t(c.b * 31));
        double l = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        sum += l;
        sum_sq += l * l;
        ++n;
      }
    }
    double mean = sum / double(n);
    double spread = std::sqrt(std::max(0.0, sum_sq / double(n) - mean * mean));
    EXPECT_GT(colours.size(), 40u);
    EXPECT_GT(spread, 0.05);
    EXPECT_GT(mean, 0.15) << "a dark frame";
  }
}

TEST_F(AppRunTest, StatsWritesOneRowPerFrame) {
  ASSERT_EQ(Run({"--headless", "--scene", "farm", "--frames", "12", "--seed", "1", "--data-dir",
                 Path("data"), "--stats", Path("stats.csv")}),
            0)
      << Log();
  std::ifstream in(Path("stats.csv"));
  std::string header, line;
  ASSERT_TRUE(std::getline(in, header)) << Log();
  EXPECT_EQ(header.rfind("frame,wall_ms,cpu_ms,render_ms,draw_calls,", 0), 0u) << header;
  size_t columns = size_t(std::count(header.begin(), header.end(), ',')) + 1;
  int rows = 0;
  while (std::getline(in, line)) {
    EXPECT_EQ(size_t(std::count(line.begin(), line.end(), ',')) + 1, columns) << line;
    EXPECT_EQ(line.substr(0, line.find(',')), std::to_string(rows)) << "frames in order";
    ++rows;
  }
  EXPECT_EQ(rows, 12);

  // A file that cannot be written is an error before the game starts.
  EXPECT_NE(Run({"--headless", "--scene", "farm", "--frames", "2", "--data-dir", Path("data"),
                 "--stats", Path("no-such-folder/stats.csv")}),
            0);
  EXPECT_NE(Log().find("no-such-folder/stats.csv"), std::string::npos) << Log();
}

TEST_F(AppRunTest, AScriptPlayedTwiceWithTheSameSeedSavesTheSameBytes) {
  Write("walk.txt", "wait 10f\n"
                    "tap world 4 0 -8\n"
                    "wait 2s\n"
                    "key D down\n"
                    "wait 30f\n"
                    "key D up\n"
                    "key Space press\n"
                    "wait 60f\n");
  for (const char* run : {"a", "b"})
    ASSERT_EQ(Run({"--headless", "--scene", "farm", "--seed", "7", "--data-dir", Path(run),
                   "--input", Path("walk.txt"), "--save", "walk"}),
              0)
        << Log();
  std::string a = Read(dir_ / "a" / "walk.furrowkin");
  ASSERT_FALSE(a.empty()) << Log();
  EXPECT_TRUE(a == Read(dir_ / "b" / "walk.furrowkin")) << "the two saves differ";

  // As many frames (1 + the waits + 1) without the script: the player stays,
  // and the save differs.
  ASSERT_EQ(Run({"--headless", "--scene", "farm", "--seed", "7", "--data-dir", Path("still"),
                 "--frames", "222", "--save", "walk"}),
            0);
  EXPECT_FALSE(a == Read(dir_ / "still" / "walk.furrowkin")) << "the script changed nothing";
}

TEST_F(AppRunTest, ARecordedSessionPlaysBackToTheSameSave) {
  Write("play.txt", "wait 5f\n"
                    "key W down\n"
                    "wait 40f\n"
                    "key W up\n"
                    "tap world -3 0 -6\n"
                    "wait 90f\n");
  ASSERT_EQ(Run({"--headless", "--scene", "farm", "--seed", "3", "--data-dir", Path("first"),
                 "--input", Path("play.txt"), "--record", Path("recorded.txt"), "--save", "s"}),
            0)
      << Log();
  ASSERT_EQ(Run({"--headless", "--scene", "farm", "--seed", "3", "--data-dir", Path("again"),
                 "--input", Path("recorded.txt"), "--frames", "137", "--save", "s"}),
            0)
      << Log();
  std::string first = Read(dir_ / "first" / "s.furrowkin");
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == Read(dir_ / "again" / "s.furrowkin")) << "the replay saved otherwise";
}

TEST_F(AppRunTest, AHeadlessScreenshotOrAMissingSceneIsAnError) {
  EXPECT_NE(Run({"--headless", "--scene", "farm", "--frames", "1", "--data-dir", Path("d"),
                 "--screenshot", Path("x.png")}),
            0);
  EXPECT_NE(
      Run({"--headless", "--scene", "no_such_scene", "--frames", "1", "--data-dir", Path("d")}), 0);
  EXPECT_FALSE(fs::exists(Path("x.png")));
}

TEST_F(AppRunTest, ARunLeavesItsLogInTheStateFolder) {
  ASSERT_EQ(Run({"--version"}), 0);
  EXPECT_NE(Log().find("furrowkin " + engine::ApplicationVersion()), std::string::npos) << Log();

  std::string state = "XDG_STATE_HOME=" + Quote(Path("state"));
  EXPECT_NE(
      Run({"--headless", "--scene", "no_such_scene", "--frames", "1", "--data-dir", Path("d")},
          state),
      0);
  std::string file = Read(dir_ / "state" / "furrowkin" / "furrowkin.log");
  EXPECT_EQ(file.rfind("furrowkin " + engine::ApplicationVersion() + ", content ", 0), 0u) << file;
  EXPECT_NE(file.find("no_such_scene"), std::string::npos) << file; // the error, with its time
  ASSERT_EQ(Run({"--headless", "--scene", "farm", "--frames", "1", "--data-dir", Path("d")}, state),
            0)
      << Log();
  EXPECT_EQ(Read(dir_ / "state" / "furrowkin" / "furrowkin.1.log"), file);
}

TEST_F(AppRunTest, ASaveThatCannotBeWrittenFailsTheRun) {
  fs::create_directories(dir_ / "d" / "blocked.furrowkin");
  EXPECT_EQ(Run({"--headless", "--scene", "farm", "--frames", "2", "--data-dir", Path("d"),
                 "--save", "blocked"}),
            1);
  EXPECT_NE(Log().find("Could not save \"blocked\""), std::string::npos) << Log();
  EXPECT_EQ(Read(dir_ / "d" / "prefs.json").find("blocked"), std::string::npos)
      << "a failed save is not recorded as the last one";
}

} // namespace
