/*
 * Drives DesktopHost through the static HostBridge calls and checks what comes back: settings read
 * from JSON, callbacks on named scene objects, pages and ads handed to a UI, and the erasing of a
 * data folder. StartHost gives a configured host to the bridge, which then owns it; a test calls
 * by method name and steps frames where the answer is a callback. FakeUi keeps the confirmation
 * callback, so a test decides when it is answered. CleanDataTest adds real folders on disk, so
 * erasing is checked against actual files and a link.
 */
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/host/desktop_host.h"
#include "engine/host/desktop_host_ui.h"
#include "host_receiver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::DesktopHost;
using engine::DesktopHostSettings;
using engine::HostBridge;

// Deletes before creating, so files left by an aborted run cannot leak into this one. The path
// depends on the name alone: a second call with the same name wipes what the first caller stored
// there, so folders used together need different names.
fs::path TempFolder(const std::string& name) {
  fs::path folder = fs::temp_directory_path() / ("furrowkin-host-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Stands in for the UI layer: remembers what it was asked to show.
class FakeUi : public engine::DesktopHostUi {
public:
  std::vector<std::string> shown;
  // Empty until the first question. Each new question replaces it, and answering does not clear
  // it.
  std::function<void(bool)> pending_answer;
  void ShowPlaceholderAd(std::string_view kind, float) override {
    shown.push_back("ad:" + std::string(kind));
  }
  void ShowTextPage(std::string_view title, std::string_view) override {
    shown.push_back("page:" + std::string(title));
  }
  // Returns without answering, so the host's call ends while the question is still open.
  void AskConfirmation(std::string_view, std::function<void(bool)> answer) override {
    shown.push_back("question");
    pending_answer = std::move(answer);
  }
};

class DesktopHostTest : public testing_host::HostTest {
protected:
  // The raw pointer is taken before the move, because `host` is null afterwards. The returned
  // reference is good only while the bridge holds this host, so it must not be used after
  // Shutdown() or another Start().
  DesktopHost& StartHost(DesktopHostSettings settings = {}) {
    auto host = std::make_unique<DesktopHost>(std::move(settings));
    DesktopHost* raw = host.get();
    HostBridge::Start(std::move(host));
    return *raw;
  }
};

TEST_F(DesktopHostTest, TheBundledSettingsLoad) {
  engine::LogCapture log;
  auto settings =
      DesktopHostSettings::Load(fs::path(FURROWKIN_CONTENT_DIR) / "host/desktop_host.json");
  EXPECT_EQ(settings.game_name, "Furrowkin");
  EXPECT_EQ(settings.more_games, "-1");
  EXPECT_GT(settings.reward_delay_seconds, 0.0f);
  // The message is evaluated only when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// Gives several fields the wrong JSON type at once. A string for the delay leaves 3.0, and a 1 for
// the bool leaves false instead of counting as true; each rejected field has to be named in the
// log.
TEST_F(DesktopHostTest, BadSettingsNameTheFieldAndKeepTheDefault) {
  fs::path folder = TempFolder("settings") / "host";
  fs::create_directories(folder);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(folder / "desktop_host.json")
      << R"({"policy": true, "mail_box": -1, "reward_delay_seconds": "soon",
             "confirm_clean_data": 1, "values": {"GetChannel": 3}})";
  engine::LogCapture log;
  auto settings = DesktopHostSettings::Load(folder / "desktop_host.json");
  EXPECT_EQ(settings.policy, "1");
  EXPECT_EQ(settings.mail_box, "-1") << "a number is taken as its text";
  EXPECT_FLOAT_EQ(settings.reward_delay_seconds, 3.0f);
  EXPECT_FALSE(settings.confirm_clean_data);
  for (const char* field : {"host/desktop_host.json: policy", "reward_delay_seconds",
                            "confirm_clean_data", "values.GetChannel"})
    EXPECT_TRUE(log.Contains(field)) << field;

  std::ofstream(folder / "desktop_host.json") << "{ not json";
  EXPECT_EQ(DesktopHostSettings::Load(folder / "desktop_host.json").game_name, "Furrowkin");
  EXPECT_TRUE(log.Contains("not a JSON object"));
  // `folder` is the inner "host" folder, so its parent is removed to take the whole temporary tree
  // away.
  fs::remove_all(folder.parent_path());
}

// A request names the object and the method that should get the answer. The SetGameName row asks
// for setEmail, which shows that the callback comes from the call and is not derived from the
// method name. The SetZhuXiao row passes "-1" and expects the configured "1", so the argument is
// not simply echoed.
TEST_F(DesktopHostTest, ValueRequestsAreAnsweredFromTheSettings) {
  DesktopHostSettings settings;
  settings.game_name = "农场";
  settings.mail_box = "help";
  settings.account_cancellation = "1";
  settings.more_games = "-1";
  settings.policy = "-1";
  StartHost(settings);
  struct Case {
    const char* method;
    const char* callback;
    const char* expect;
  } cases[] = {
      {"SetGameName", "setEmail", "setEmail(农场)"},
      {"SetEmail", "setEmail", "setEmail(help)"},
      {"SetZhuXiao", "setZhuXiao", "setZhuXiao(1)"},
      {"SetMoreGame", "setMoreGame", "setMoreGame(-1)"},
      {"SetPolicy", "setPolicy", "setPolicy(-1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // Receivers from earlier rows stay in the World, so each row uses its own object name, such as
    // "AskerSetEmail".
    testing_host::HostReceiver* label = Receiver(std::string("Asker") + c.method);
    HostBridge::Call(c.method, label->gameObject().name(), c.callback, "-1");
    Frames(1);
    EXPECT_EQ(label->received, (std::vector<std::string>{c.expect}));
  }
}

TEST_F(DesktopHostTest, ARewardedVideoIsGrantedAfterTheDelay) {
  DesktopHostSettings settings;
  settings.reward_delay_seconds = 1.0f;
  DesktopHost& host = StartHost(settings);
  FakeUi ui;
  host.SetUi(&ui);
  // ShowAD_JL passes no object name; the reward is expected on an object called "ADSS", so the
  // name matters here.
  testing_host::HostReceiver* ads = Receiver("ADSS");
  HostBridge::Call("ShowAD_JL");
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"ad:rewarded video"}));
  Frames(8); // 0.8 s
  EXPECT_TRUE(ads->received.empty());
  // Twelve frames of 0.1 s make 1.2 s, past the 1 s delay. Stopping at 0.8 s and 1.2 s keeps the
  // test away from rounding at exactly ten frames.
  Frames(4);
  EXPECT_EQ(ads->received, (std::vector<std::string>{"RVCallBack()"}));
  Frames(20);
  EXPECT_EQ(ads->received.size(), 1u) << "one reward per video";

  HostBridge::Call("Policy");
  HostBridge::Call("MoreGame");
  HostBridge::Call("ShowAD_YS");
  // One entry for the rewarded video and one for each of the three calls above, in call order.
  EXPECT_EQ(ui.shown.size(), 4u);
  EXPECT_EQ(ui.shown[1], "page:Privacy policy");
}

TEST_F(DesktopHostTest, ExitQuitsAndUnknownMethodsAreSwallowed) {
  StartHost();
  engine::LogCapture log;
  HostBridge::Call("StartGame");
  HostBridge::Call("OpenSecretMenu");
  EXPECT_TRUE(log.Contains("has no method OpenSecretMenu"));
  EXPECT_EQ(HostBridge::CallForString("GetChannel"), std::nullopt);
  // Checked before GameExit to show that neither StartGame nor the unknown method asked to quit.
  EXPECT_FALSE(HostBridge::Get()->QuitRequested());
  HostBridge::Call("GameExit");
  EXPECT_TRUE(HostBridge::Get()->QuitRequested());
}

class CleanDataTest : public DesktopHostTest {
protected:
  // The data folder is switched before Prefs::Reload(), so that Coin is set on preferences
  // belonging to the temporary folder. The directory link points out of data_: an erase that
  // followed it would delete keep.txt.
  void SetUp() override {
    DesktopHostTest::SetUp();
    data_ = TempFolder("data");
    outside_ = TempFolder("outside");
    engine::SetDataFolder(data_);
    engine::Prefs::Reload();
    engine::Prefs::SetInt("Coin", 500);
    std::ofstream(data_ / "player.furrowkin") << "save";
    fs::create_directories(data_ / "backups");
    std::ofstream(data_ / "backups" / "old.furrowkin") << "old";
    std::ofstream(outside_ / "keep.txt") << "not the game's";
    fs::create_directory_symlink(outside_, data_ / "link_to_outside");
  }
  // remove_all deletes a link itself and not its target, so outside_ needs its own removal.
  void TearDown() override {
    fs::remove_all(data_);
    fs::remove_all(outside_);
    DesktopHostTest::TearDown();
  }
  fs::path data_, outside_;
};

// With confirm_clean_data set, the erase finishes inside the call, without a UI or a question.
TEST_F(CleanDataTest, ConfirmedErasesOnlyTheGamesOwnFolder) {
  DesktopHostSettings settings;
  settings.confirm_clean_data = true;
  StartHost(settings);
  HostBridge::Call("CleanPackageData");
  EXPECT_TRUE(fs::exists(data_)) << "the folder itself stays";
  EXPECT_TRUE(fs::is_empty(data_));
  EXPECT_TRUE(fs::exists(outside_ / "keep.txt")) << "links are not followed";
  EXPECT_EQ(engine::Prefs::GetInt("Coin", -1), -1) << "preferences were reloaded";
}

TEST_F(CleanDataTest, DeclinedOrUnansweredKeepsEverything) {
  // No UI is set either, so there is nobody to ask and the files must stay.
  StartHost(); // confirm_clean_data defaults to false
  HostBridge::Call("CleanPackageData");
  EXPECT_TRUE(fs::exists(data_ / "player.furrowkin"));

  DesktopHost& host = StartHost();
  FakeUi ui;
  host.SetUi(&ui);
  HostBridge::Call("CleanPackageData");
  // Calling an empty std::function throws, so the test stops here if no question was asked.
  ASSERT_TRUE(ui.pending_answer);
  EXPECT_TRUE(fs::exists(data_ / "player.furrowkin")) << "nothing before the answer";
  ui.pending_answer(false);
  EXPECT_TRUE(fs::exists(data_ / "player.furrowkin"));

  HostBridge::Call("CleanPackageData");
  ui.pending_answer(true);
  EXPECT_FALSE(fs::exists(data_ / "player.furrowkin"));
  EXPECT_EQ(engine::Prefs::GetInt("Coin", -1), -1);

  // An answer that comes after the host is gone does nothing.
  std::ofstream(data_ / "player.furrowkin") << "save";
  // The question is asked while the host lives and answered after Shutdown(). The stored callback
  // outlives the host, so it has to notice that before erasing; the file written again above shows
  // whether it did.
  HostBridge::Call("CleanPackageData");
  HostBridge::Shutdown();
  ui.pending_answer(true);
  EXPECT_TRUE(fs::exists(data_ / "player.furrowkin"));
}

// A refusal is reported as -1. These are real paths, so loosening the refusal in
// EraseFolderContents would make this test delete real files.
TEST_F(CleanDataTest, NeverErasesARootOrHomeFolder) {
  engine::LogCapture log;
  EXPECT_EQ(DesktopHost::EraseFolderContents("/"), -1);
  EXPECT_EQ(DesktopHost::EraseFolderContents(""), -1);
  EXPECT_EQ(DesktopHost::EraseFolderContents("relative/folder"), -1);
  // HOME may be unset or empty, in which case these two checks are skipped. The parent is refused
  // too, since it contains the home folder.
  if (const char* home = std::getenv("HOME"); home && *home) {
    EXPECT_EQ(DesktopHost::EraseFolderContents(home), -1);
    EXPECT_EQ(DesktopHost::EraseFolderContents(fs::path(home).parent_path()), -1);
  }
  EXPECT_TRUE(log.Contains("refusing to erase"));
  EXPECT_TRUE(fs::exists(data_ / "player.furrowkin"));
}

} // namespace
