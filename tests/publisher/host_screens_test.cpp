// The host bridge's game side: value views, the click handlers they attach,
// rewarded videos, the splash and the start button.

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/file_util.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "publisher/adss.h"
#include "publisher/email_manager.h"
#include "publisher/game_name.h"
#include "publisher/home_src.h"
#include "publisher/hw_zhu_xiao.h"
#include "publisher/more_game_manager.h"
#include "publisher/policy_manager.h"
#include "publisher/show_ad.h"
#include "publisher_fixture.h"

#include <functional>

namespace {

using engine::GameObject;
using engine::Prefs;
using testing_publisher::PublisherTest;

// Exercises the components that talk to the host, using a recording host that notes calls, gives
// prepared answers and lets a test push callbacks. Answers and callbacks are addressed by object
// name and take effect in a later frame, so the tests run Frames() before looking. ADSS holds at
// most one pending reward, which a newer request replaces. The start button tests further down
// write a small content folder of their own, since they change scenes for real.
class HostScreensTest : public PublisherTest {};

// Pairs a host call with the component that makes it. `add` hides the component type, so one loop
// can run them all.
struct ViewCase {
  const char* host_method;
  std::function<void(GameObject*)> add;
  bool is_button;
};

std::vector<ViewCase> ViewCases() {
  return {
      {"SetPolicy", [](GameObject* o) { o->AddComponent<PolicyManager>(); }, true},
      {"SetZhuXiao", [](GameObject* o) { o->AddComponent<HWZhuXiao>(); }, true},
      {"SetMoreGame", [](GameObject* o) { o->AddComponent<MoreGameManager>(); }, true},
      {"SetGameName", [](GameObject* o) { o->AddComponent<GameName>(); }, false},
      {"SetEmail", [](GameObject* o) { o->AddComponent<EmailManager>(); }, false},
  };
}

TEST_F(HostScreensTest, NotOfferedHidesAndLogsAnyOtherAnswerKeepsTheButton) {
  for (const ViewCase& c : ViewCases()) {
    for (const char* answer : {"-1", "1"}) {
      SCOPED_TRACE(std::string(c.host_method) + " answered " + answer);
      engine::LogCapture log;
      host_->ClearCalls();
      // The answer has to be ready before the component is added, because adding it already asks
      // the host: the call is counted below before any frame has run.
      host_->SetAnswer(c.host_method, answer);
      GameObject* view = Object(std::string("View") + c.host_method);
      // The view gets both a text and a button, so the same object suits the label components and
      // the button components.
      view->AddComponent<engine::Text>();
      view->AddComponent<engine::Button>();
      c.add(view);
      ASSERT_EQ(host_->CountCalls(c.host_method), 1);
      const auto& args = host_->calls().back().arguments;
      ASSERT_EQ(args.size(), 3u);
      EXPECT_EQ(args[0], view->name()) << "the host answers the asking object";
      EXPECT_EQ(args[2], "-1") << "the test value";
      // The reply reaches the view in this frame; until then it is neither hidden nor confirmed.
      Frames(1);
      const bool hidden = std::string(answer) == "-1";
      EXPECT_EQ(view->ActiveSelf(), !hidden);
      EXPECT_EQ(log.Contains("隐藏" + view->name()), hidden);
      // The second round uses the same object name, and the host answers by name. The frame lets
      // the old view go before its namesake appears.
      GameObject::Destroy(view);
      Frames(1);
    }
  }
}

TEST_F(HostScreensTest, LabelsShowTheHostsAnswer) {
  host_->SetAnswer("SetGameName", "田园小镇");
  host_->SetAnswer("SetEmail", "help");
  GameObject* name = Object("GameLabel");
  auto* name_text = name->AddComponent<engine::Text>();
  name->AddComponent<GameName>();
  GameObject* mail = Object("MailLabel");
  auto* mail_text = mail->AddComponent<engine::Text>();
  auto* mail_button = mail->AddComponent<engine::Button>();
  auto* email = mail->AddComponent<EmailManager>();
  // Set after the component has asked but before the reply arrives. The address is put together on
  // arrival: "help" and "@example.org" after the fixed prefix.
  email->mail_domain = "@example.org";
  Frames(1);
  EXPECT_EQ(name_text->text, "田园小镇");
  EXPECT_EQ(mail_text->text, "客服邮箱：help@example.org");
  EXPECT_FALSE(mail_button->enabled()) << "the mail label is not clickable";
}

TEST_F(HostScreensTest, ReenablingAsksAgainButAttachesOneClickHandler) {
  GameObject* button_object = Object("PolicyButton");
  auto* button = button_object->AddComponent<engine::Button>();
  button_object->AddComponent<PolicyManager>();
  for (int i = 0; i < 3; ++i) {
    button_object->SetActive(false);
    button_object->SetActive(true);
  }
  // One question when the component was added and three from switching it on again. The single
  // Policy call after the press shows that the repeats added no further click handler.
  EXPECT_EQ(host_->CountCalls("SetPolicy"), 4);
  button->Press();
  EXPECT_EQ(host_->CountCalls("Policy"), 1);
}

// Owns the counter that the reward callbacks write to, so a callback run after its object is
// destroyed would reach something that is gone.
class Requester : public engine::Component {
public:
  int paid = 0;
};

TEST_F(HostScreensTest, ARewardIsPaidOnceToTheLatestRequestOnly) {
  auto* first = Object("First")->AddComponent<Requester>();
  auto* second = Object("Second")->AddComponent<Requester>();
  ADSS* ads = ADSS::Ins();
  // The name is part of the contract: the host's video report is sent to an object called ADSS.
  EXPECT_EQ(ads->gameObject().name(), "ADSS");
  EXPECT_EQ(ADSS::Ins(), ads);

  ads->ShowRewardVideoAd(first, [first] { ++first->paid; });
  // Both videos are shown, but the second request takes the place of the first, so one report pays
  // only the second requester.
  ads->ShowRewardVideoAd(second, [second] { ++second->paid; });
  EXPECT_EQ(host_->CountCalls("ShowAD_JL"), 2);
  host_->PushCallback("ADSS", "RVCallBack");
  Frames(1);
  EXPECT_EQ(first->paid, 0);
  EXPECT_EQ(second->paid, 1);

  // Paying used up the pending reward, so a repeated report finds nothing to pay.
  host_->PushCallback("ADSS", "RVCallBack");
  Frames(1);
  EXPECT_EQ(second->paid, 1) << "a report with no video requested pays nothing";

  ads->ShowRewardVideoAd(second, [second] { ++second->paid; });
  // A video shown without a reward also clears the pending one. Otherwise its report would pay for
  // the request before it.
  ads->ShowAD_JL();
  host_->PushCallback("ADSS", "RVCallBack");
  Frames(1);
  EXPECT_EQ(second->paid, 1) << "a video without a reward replaced the request";

  ads->ShowRewardVideoAd(first, [first] { ++first->paid; });
  // The requester goes while its video is still running. The report must then drop the pending
  // reward instead of calling into it.
  GameObject::Destroy(&first->gameObject());
  Frames(1);
  host_->PushCallback("ADSS", "RVCallBack");
  Frames(1);
  EXPECT_FALSE(ads->HasPendingReward()) << "a requester that is gone gets nothing";
}

TEST_F(HostScreensTest, TheScreenVideoButtonPaysTotalCash) {
  auto* screen = Object("Screen")->AddComponent<ShowAD>();
  Prefs::SetInt("Total_Cash", 20);
  // Asks for the video only; the cash is added when the host's report is handled in the next
  // frame.
  screen->Show_JL();
  host_->PushCallback("ADSS", "RVCallBack");
  Frames(1);
  EXPECT_EQ(Prefs::GetInt("Total_Cash"), 20 + ShowAD::kVideoCash);
}

TEST_F(HostScreensTest, OnlyTheFirstSplashShowsThePolicy) {
  GameObject* splash = Object("Splash");
  GameObject* policy = Object("policy", splash);
  policy->SetActive(false);
  splash->AddComponent<Splansh2024>();
  Frames(1);
  EXPECT_FALSE(policy->ActiveSelf());
  // With the first frame this makes 32 frames of 0.1 seconds, 3.2 in all, just past the delay.
  Frames(31);
  EXPECT_TRUE(policy->ActiveSelf()) << "after three seconds";
  EXPECT_TRUE(splash->ActiveSelf());

  // Needs no policy child: a later splash in the same process switches itself off in its first
  // frame.
  GameObject* again = Object("Splash");
  again->AddComponent<Splansh2024>();
  Frames(1);
  EXPECT_FALSE(again->ActiveSelf());
}

// A content folder with numbered level scenes.
class StartButtonTest : public PublisherTest {
protected:
  void SetUp() override {
    PublisherTest::SetUp();
    // Lies inside the test's own folder, so the base class deletes it with the rest.
    content_ = folder_ / "content";
    // Creates the parent folders first, because writing a file does not imply them. A failed
    // assertion leaves only this lambda.
    auto write = [&](const std::string& path, const std::string& text) {
      std::filesystem::create_directories((content_ / path).parent_path());
      ASSERT_TRUE(engine::WriteFileAtomic(content_ / path, text));
    };
    write("build.json", R"({"scenes": ["scenes/Home", "scenes/1", "scenes/2"]})");
    for (const char* s : {"Home", "1", "2"})
      write(std::string("scenes/") + s + ".json", R"({"type": "Scene", "objects": []})");
    engine::AssetDatabase::Load(content_);
  }
  void TearDown() override {
    // Unloads before the base class removes the folder the content was read from.
    engine::AssetDatabase::Unload();
    PublisherTest::TearDown();
  }
  std::filesystem::path content_;
};

// The next level is Level + 1 if the build has such a scene: 1 leads to "2". A stored 7 would need
// "8", which is not in the list, so play goes back to the first level. No stored level leads there
// too.
TEST_F(StartButtonTest, StartsTheLevelAfterTheLastOne) {
  struct Case {
    int level; // -1: no preference
    const char* scene;
  };
  for (Case c : {Case{-1, "1"}, Case{1, "2"}, Case{7, "1"}}) {
    SCOPED_TRACE(c.level);
    if (c.level < 0)
      Prefs::DeleteKey("Level");
    else
      Prefs::SetInt("Level", c.level);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    Object("Start")->AddComponent<homeSrc>()->开始游戏();
    // The press only asks for the scene change; it happens in this frame.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
  }

  // Nowhere to go: the button stays on the home screen and spends nothing.
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
  // Marks the first run as done and the stamp as current, so AdMore's start neither fills nor
  // refills the 4 stamina.
  Prefs::SetInt("TiLiFirst", 1);
  Prefs::SetInt("TiLi", 4);
  Prefs::SetString("beforeTime", std::to_string(PublisherClock::LocalMillis()));
  GameObject* bar = Object("AdMore");
  bar->AddComponent<AdMore>();
  Frames(1);
  auto* start = Object("Start")->AddComponent<homeSrc>();
  start->spend_stamina = true;
  // Level is still 7 from the loop and neither "8" nor "9" exists, so there is no scene to load.
  // The target is settled before stamina is spent, which keeps the 4. With "1" as the first level
  // the same button loads it and leaves 3.
  start->first_level = "9";
  start->开始游戏();
  Frames(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
  EXPECT_EQ(Prefs::GetInt("TiLi"), 4);
  start->first_level = "1";
  start->开始游戏();
  Frames(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "1");
  EXPECT_EQ(Prefs::GetInt("TiLi"), 3);
}
} // namespace
