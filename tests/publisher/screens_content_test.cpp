// The bundled publisher screens: they load cleanly and carry every object the
// screen code looks up, so a player can use them.

#include "engine/content/asset_database.h"
#include "engine/content/scene.h"
#include "engine/content/scene_manager.h"
#include "engine/core/paths.h"
#include "engine/i18n/language.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "publisher/my_helper.h"
#include "publisher_fixture.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using testing_publisher::PublisherTest;

// Loads the bundled content and plays its screens as a player would, pressing buttons by their
// full path. Open() builds a scene's objects and the next frame starts their components. Press()
// refuses a button that cannot be used at that moment, so the order of steps in a test must be one
// a player could follow. Coins and stamina carry over from step to step within a test.
class ScreensContentTest : public PublisherTest {
protected:
  void SetUp() override {
    PublisherTest::SetUp();
    engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
  }
  void TearDown() override {
    engine::AssetDatabase::Unload();
    PublisherTest::TearDown();
  }
  // Builds the objects straight from the asset, without going through the scene manager.
  void Open(const char* scene) {
    const auto* s = engine::AssetDatabase::Get<engine::Scene>(std::string("scenes/") + scene);
    ASSERT_NE(s, nullptr) << scene;
    s->Instantiate();
  }
  // The part before the first slash must name an object without a parent; the rest is looked up
  // below it. Several roots may share that name, so a root lacking the rest is passed over and the
  // search goes on. "AdMore/体力" thus means the panel directly under the root. Returns null when
  // nothing fits.
  static GameObject* Find(const char* path) {
    engine::Transform* t = nullptr;
    for (GameObject* o : engine::World::Get().AllObjects()) {
      std::string_view p = path;
      size_t slash = p.find('/');
      if (o->transform().Parent() || o->name() != p.substr(0, slash)) continue;
      t = slash == std::string_view::npos ? &o->transform()
                                          : o->transform().Find(p.substr(slash + 1));
      if (t) break;
    }
    return t ? &t->gameObject() : nullptr;
  }
  static void Press(const char* path) {
    GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    auto* b = o->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    // A button inside a closed panel fails here, so a press also proves that the step before it
    // opened the right panel.
    ASSERT_TRUE(b->IsInteractable()) << path;
    b->Press();
  }
};

TEST_F(ScreensContentTest, TheScreensLoadWithoutProblems) {
  for (const engine::ContentProblem& p : engine::AssetDatabase::Problems()) {
    // The problem list covers the whole content folder; only entries for these three screens
    // count.
    for (const char* file : {"scenes/Splash", "scenes/Policy", "scenes/Home"})
      EXPECT_EQ(p.file.find(file), std::string::npos) << p.ToString();
  }
}

TEST_F(ScreensContentTest, TheHomeScreenFindsEveryWidgetAndPlays) {
  engine::LogCapture log;
  Prefs::SetInt("Coin", 0);
  Open("Home");
  Frames(1);
  // Relies on the wording of the message logged for a missing widget.
  EXPECT_FALSE(log.Contains("has no")) << "every widget name is in the screen";
  auto* more = engine::GameObject::FindObjectOfType<AdMore>();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->体力Txt->text, "10");
  EXPECT_EQ(more->金币Txt->text, "0");
  ASSERT_NE(more->主签到.Get(), nullptr);
  EXPECT_EQ(more->主签到->transform().ChildCount(), 7u);

  // Sign in for the first day from the panel that opens by itself.
  Press("AdMore/界面/签到/框/底/主签到/第1天");
  Press("AdMore/界面/签到/领取/框/底/双倍领取");
  // The first day's 5 coins, doubled.
  EXPECT_EQ(Prefs::GetInt("Coin"), 10);
  EXPECT_EQ(more->金币Txt->text, "10");
  Press("AdMore/界面/签到/签到成功/框/底/好的");
  Press("AdMore/界面/签到/框/底/关闭");
  EXPECT_FALSE(Find("AdMore/界面/签到")->ActiveSelf());

  // Spin the wheel and take the prize.
  Press("AdMore/界面/主页/抽奖按钮");
  Press("AdMore/界面/抽奖/主抽奖/领取");
  // 11 seconds, enough for the spin and the pause before the claim dialog opens.
  Frames(110);
  EXPECT_FALSE(more->isMoving);
  EXPECT_TRUE(Find("AdMore/界面/抽奖/领取")->ActiveSelf());
  EXPECT_EQ(Find("AdMore/界面/抽奖/领取/框/底/Text奖品")->GetComponent<engine::Text>()->text,
            std::to_string(more->抽奖金币[static_cast<size_t>(more->r)]) + "金币");
  Press("AdMore/界面/抽奖/领取/框/底/单倍领取");
  // The undoubled prize comes on top of the 10 coins from the sign-in.
  EXPECT_EQ(Prefs::GetInt("Coin"), 10 + more->抽奖金币[static_cast<size_t>(more->r)]);

  // Starting spends stamina; with none left the stamina panel opens.
  Prefs::SetInt("TiLi", 1);
  Press("HomeCanvas/背景/开始游戏");
  EXPECT_EQ(Prefs::GetInt("TiLi"), 0);
  // The first press took the last point, so this one finds the meter empty.
  Press("HomeCanvas/背景/开始游戏");
  EXPECT_TRUE(Find("AdMore/体力")->ActiveSelf());
  Press("AdMore/体力/框/底/视频体力");
  // The video gives 5 stamina at once, starting from 0.
  EXPECT_EQ(Prefs::GetInt("TiLi"), 5);
}

TEST_F(ScreensContentTest, TheSplashOffersThePolicyOnce) {
  Open("Splash");
  Frames(1);
  GameObject* policy = Find("Canvas/Splash/policy");
  ASSERT_NE(policy, nullptr);
  EXPECT_FALSE(policy->ActiveSelf());
  // Together with the first frame 3.6 seconds, past the splash's three-second wait.
  Frames(35);
  EXPECT_TRUE(policy->ActiveSelf());
  Press("Canvas/Splash/policy/框/底/拒绝");
  EXPECT_TRUE(Find("Canvas/Splash/policy/框/底/提示")->ActiveSelf());
  // Refusing shows the hint and stays here; no scene change has been asked for.
  EXPECT_FALSE(engine::SceneManager::IsLoadPending());
  Press("Canvas/Splash/policy/框/底/同意");
  EXPECT_EQ(host_->CountCalls("SetPolicy"), 1) << "the policy link asked the host";
}

} // namespace

TEST_F(ScreensContentTest, TheHomeScreenSwitchesLanguageWhileItIsOpen) {
  ASSERT_TRUE(engine::Language::Set("en"));
  Open("Home");
  Frames(1);
  auto* start = Find("HomeCanvas/背景/开始游戏/文字")->GetComponent<engine::Text>();
  auto* label = Find("HomeCanvas/背景/语言/文字")->GetComponent<engine::Text>();
  EXPECT_EQ(start->Shown(), "Start game");
  EXPECT_EQ(label->Shown(), "简体中文") << "named in the language it switches to";

  Press("HomeCanvas/背景/语言");
  Frames(1);
  EXPECT_EQ(engine::Language::Current(), "zh_CN");
  EXPECT_EQ(Prefs::GetString(engine::Language::kPrefsKey), "zh_CN");
  EXPECT_EQ(start->Shown(), "开始游戏") << "the system's own text, unchanged";
  EXPECT_EQ(label->Shown(), "English");

  Press("HomeCanvas/背景/语言");
  EXPECT_EQ(engine::Language::Current(), "en");
  engine::Language::ResetForTesting();
}
