// The home screen economy on a small hand-built screen with the widget names
// the content uses.

#include "engine/content/scene_manager.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "publisher/my_helper.h"
#include "publisher_fixture.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

using engine::GameObject;
using engine::Prefs;
using testing_publisher::PublisherTest;

// Builds a small screen, lets a real AdMore start on it and reads the results back from the
// preference keys, the labels and the active flags. Each test seeds its preferences first, then
// calls Home(), whose single frame runs the start-up step, then presses buttons or moves the
// clock. Tests that build several screens in a loop reset the world before each one, because a
// second AdMore beside a living one removes itself. Wall time stands still unless a test advances
// it, so time stamps can be compared exactly.
class AdMoreTest : public PublisherTest {
protected:
  // Builds the screen and lets AdMore start, after `configure` has set its
  // editor settings.
  AdMore* Home(const std::function<void(AdMore*)>& configure = {}) {
    // Later lookups start at root_, so a second call to Home() moves Find() and Click() to the new
    // tree.
    root_ = Object("AdMore");
    GameObject* ui = Object("界面", root_);
    GameObject* bar = Object("主页", ui);
    GameObject* coins = Object("金币", bar);
    // Only this button and the one for 体力激励 are made here. Click() insists on a Button, so the
    // sign-in slots, the wheel and the dialogs must have got theirs from AdMore by the time they
    // are pressed.
    Object("金币激励", coins)->AddComponent<engine::Button>();
    auto* coin_text = Object("数", coins)->AddComponent<engine::Text>();
    GameObject* tili = Object("体力", bar);
    Object("体力激励", tili)->AddComponent<engine::Button>();
    auto* tili_text = Object("数", tili)->AddComponent<engine::Text>();

    GameObject* sign = Object("签到", ui);
    GameObject* row = Object("主签到", sign);
    for (int i = 0; i < 7; ++i) {
      GameObject* slot = Object("第" + std::to_string(i + 1) + "天", row);
      // Both marks start hidden, so a mark that a test finds shown was switched on by AdMore.
      Object("guang", slot)->SetActive(false);
      Object("ylq", slot)->SetActive(false);
    }
    GameObject* claim = Object("领取", sign);
    Object("双倍领取", claim);
    Object("单倍领取", claim);
    claim->SetActive(false);
    Object("签到成功", sign)->SetActive(false);

    GameObject* wheel_panel = Object("抽奖", ui);
    GameObject* wheel = Object("主抽奖", wheel_panel);
    Object("wheelVideo", wheel);
    Object("领取", wheel);
    Object("关闭", wheel);
    // The prize text lies one level deeper than the path {"主抽奖", "Text金币"} used by the spin test,
    // which relies on the lookup passing over 奖品.
    Object("Text金币", Object("奖品", wheel))->AddComponent<engine::Text>();
    GameObject* prize = Object("领取", wheel_panel);
    Object("双倍领取", prize);
    Object("单倍领取", prize);
    prize->SetActive(false);
    wheel_panel->SetActive(false);

    GameObject* panel = Object("体力", root_);
    Object("返回", Object("框", Object("底", panel)));
    Object("视频体力", panel);
    Object("金币体力", panel);
    Object("获得体力", panel)->SetActive(false);
    panel->SetActive(false);
    GameObject* broke = Object("金币不足", root_);
    Object("金币激励", broke);
    broke->SetActive(false);

    // The labels and the `configure` changes go in between adding the component and running the
    // frame, so start-up already sees them.
    auto* more = root_->AddComponent<AdMore>();
    more->体力Txt = tili_text;
    more->金币Txt = coin_text;
    if (configure) configure(more);
    Frames(1);
    return more;
  }
  // Path parts need not be direct children: {"签到"} is found below 界面. Where a name occurs twice
  // the tests need the shallower object, as with {"体力"}, which must give the panel under the root
  // and not the meter in the bar. A miss is recorded as a failure and still returns null, since a
  // fatal assertion cannot be used in a function that returns a value.
  GameObject* Find(std::initializer_list<std::string_view> path) {
    GameObject* found = MyHelper::FindPathObject(&root_->transform(), path);
    EXPECT_NE(found, nullptr);
    return found;
  }
  // Does not look at whether the object is active, so a test can press a button in a closed dialog
  // to show that it pays nothing. A failed assertion leaves only this helper; the calling test
  // goes on.
  void Click(std::initializer_list<std::string_view> path) {
    GameObject* object = Find(path);
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
  }
  // Counts from 0, while the slot names count from 1: index 0 is 第1天.
  GameObject* Slot(AdMore* more, int i) {
    return &more->主签到->transform().GetChild(static_cast<size_t>(i))->gameObject();
  }
  // Reads the mark's own flag, so the answer does not depend on whether the panel around it is
  // open.
  bool Child(GameObject* slot, const char* name) {
    return MyHelper::FindPathObject(&slot->transform(), {name})->ActiveSelf();
  }
  // Milliseconds of local time, the same unit and zone as the text stored under beforeTime.
  static int64_t Now() { return PublisherClock::LocalMillis(); }

  GameObject* root_ = nullptr;
};

// ---- stamina ----

TEST_F(AdMoreTest, TheFirstRunGivesFullStaminaAndLeavesTheStamp) {
  AdMore* more = Home();
  EXPECT_EQ(Prefs::GetInt("TiLi"), 10);
  EXPECT_EQ(Prefs::GetInt("TiLiFirst"), 1);
  // With "0" as the default, a stamp that was never written and a stored "0" both pass.
  EXPECT_EQ(Prefs::GetString("beforeTime", "0"), "0");
  EXPECT_EQ(more->体力Txt->text, "10");
  EXPECT_TRUE(Find({"签到"})->ActiveSelf()) << "the first home screen offers the sign-in";
}

// Whole two-minute steps count: 3 stamina after 7 minutes gains 7 / 2 = 3 and becomes 6. The stamp
// then moves to the present, so the seventh minute is not carried over. With no step gained, as
// after 1 minute, the stamp stays and the waiting time keeps adding up. A full meter keeps its
// stamp too, and 12 stays 12: the limit of ten stops refilling but does not cut a higher value.
TEST_F(AdMoreTest, StaminaRefillsOnePerTwoMinutesUpToTen) {
  struct Case {
    int tili;
    int minutes;
    int expected;
    bool stamp_moves;
  };
  for (Case c : {Case{3, 7, 6, true}, Case{3, 1, 3, false}, Case{9, 10, 10, true},
                 Case{10, 30, 10, false}, Case{0, 600, 10, true}, Case{12, 30, 12, false}}) {
    SCOPED_TRACE(std::to_string(c.tili) + " stamina, " + std::to_string(c.minutes) + " minutes");
    // Removes the AdMore of the previous case, which would otherwise make the new one leave before
    // it refilled anything. The three keys are then written afresh, so the cases do not depend on
    // their order.
    engine::World::Get().Reset();
    Prefs::SetInt("TiLiFirst", 1);
    Prefs::SetInt("TiLi", c.tili);
    const std::string stamp = std::to_string(Now() - c.minutes * 60000LL);
    Prefs::SetString("beforeTime", stamp);
    AdMore* more = Home();
    EXPECT_EQ(Prefs::GetInt("TiLi"), c.expected);
    EXPECT_EQ(Prefs::GetString("beforeTime"), c.stamp_moves ? std::to_string(Now()) : stamp);
    EXPECT_EQ(more->体力Txt->text, std::to_string(c.expected));
  }
}

TEST_F(AdMoreTest, TheMeterKeepsRefillingWhileTheScreenIsOpen) {
  Prefs::SetInt("TiLiFirst", 1);
  Prefs::SetInt("TiLi", 4);
  Prefs::SetString("beforeTime", std::to_string(Now()));
  Home();
  // Only this call moves the wall clock. 125 seconds hold one full step of 120, so exactly one
  // point is due.
  PublisherClock::AdvanceForTesting(125000);
  // 1210 frames of 0.1 seconds are 121 seconds of game time, just over one step, which gives the
  // open screen time to look at the clock again. The refill moves the stamp to the present, so
  // further looks add nothing.
  Frames(1210);
  EXPECT_EQ(Prefs::GetInt("TiLi"), 5);
}

TEST_F(AdMoreTest, StartingSpendsStaminaAndAnEmptyMeterOpensThePanel) {
  Prefs::SetInt("TiLiFirst", 1);
  Prefs::SetInt("TiLi", 1);
  Prefs::SetString("beforeTime", std::to_string(Now()));
  AdMore* more = Home();
  // The call both asks and spends: it takes the last point and returns true with the panel still
  // closed. The next call finds 0, returns false and opens the panel.
  EXPECT_TRUE(more->judgeHaveTiLi());
  EXPECT_EQ(Prefs::GetInt("TiLi"), 0);
  EXPECT_FALSE(Find({"体力"})->ActiveSelf());
  EXPECT_FALSE(more->judgeHaveTiLi());
  EXPECT_TRUE(Find({"体力"})->ActiveSelf());
}

TEST_F(AdMoreTest, BuyingStaminaNeedsTenCoins) {
  Prefs::SetInt("TiLiFirst", 1);
  Prefs::SetInt("TiLi", 2);
  Prefs::SetString("beforeTime", std::to_string(Now()));
  // One coin short of the price, so the purchase must change neither coins nor stamina.
  Prefs::SetInt("Coin", 9);
  AdMore* more = Home();
  Find({"体力"})->SetActive(true);
  Click({"体力", "金币体力"});
  EXPECT_TRUE(Find({"金币不足"})->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt("Coin"), 9);
  EXPECT_EQ(Prefs::GetInt("TiLi"), 2);

  // The reward adds 10 coins within the press itself: 9 + 10 = 19, with no host report and no
  // frame in between. The purchase that follows takes 10 and gives one stamina.
  Click({"金币不足", "金币激励"});
  EXPECT_EQ(Prefs::GetInt("Coin"), 19);
  Click({"体力", "金币体力"});
  EXPECT_EQ(Prefs::GetInt("Coin"), 9);
  EXPECT_EQ(Prefs::GetInt("TiLi"), 3);
  EXPECT_TRUE(Find({"体力", "获得体力"})->ActiveSelf());
  EXPECT_EQ(more->金币Txt->text, "9");
  EXPECT_EQ(more->体力Txt->text, "3");
}

// ---- one AdMore per process, shown on the home screen only ----

TEST_F(AdMoreTest, ALaterAdMoreLeavesAtOnceAndTheFirstShowsOnlyAtHome) {
  AdMore* first = Home();
  GameObject* first_root = root_;
  // Being moved to the survivor scene lets the component outlast scene changes, and is why a later
  // one can meet it.
  EXPECT_EQ(first_root->scene(), GameObject::kSurvivorScene);

  // Sets the state of a first run again. Had the newcomer run its start-up, stamina would have
  // become 10 instead of staying 3.
  Prefs::SetInt("TiLiFirst", 0);
  Prefs::SetInt("TiLi", 3);
  // The second root is kept out of root_, so Find() goes on searching the first tree.
  GameObject* second_root = Object("AdMore");
  Object("界面", second_root);
  second_root->AddComponent<AdMore>();
  Frames(2);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<AdMore>(true).size(), 1u);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<AdMore>(), first);
  EXPECT_EQ(Prefs::GetInt("TiLi"), 3) << "the newcomer ran no start-up step";

  // Home() creates 界面 before the other children of the root, so it is child 0.
  GameObject* ui = &first_root->transform().GetChild(0)->gameObject();
  Find({"体力"})->SetActive(true);
  // The event is raised by hand and no scene is loaded; the name it carries decides what is shown.
  // The panel was opened just before so that there is something to close.
  engine::SceneManager::SceneLoaded().Invoke("1", 3);
  EXPECT_FALSE(ui->ActiveSelf());
  EXPECT_FALSE(Find({"体力"})->ActiveSelf()) << "no pop-up over the farm";
  engine::SceneManager::SceneLoaded().Invoke("Home", 2);
  EXPECT_TRUE(ui->ActiveSelf());
}

// ---- sign-in ----

TEST_F(AdMoreTest, SigningInPaysTheDayOnceAndMarksIt) {
  Prefs::SetInt("Coin", 0);
  AdMore* more = Home();
  EXPECT_TRUE(Child(Slot(more, 0), "guang"));
  // Pressing a slot only opens the claim dialog. Coins, WEEK and DAY change when one of the
  // dialog's buttons is pressed.
  Click({"签到", "主签到", "第1天"});
  EXPECT_TRUE(Find({"签到", "领取"})->ActiveSelf());
  Click({"签到", "领取", "单倍领取"});
  EXPECT_EQ(Prefs::GetInt("Coin"), 5);
  EXPECT_EQ(Prefs::GetInt("WEEK"), 1);
  // DAY holds the day of the month of the frozen clock, 13 March. WEEK counts sign-ins, so it goes
  // from 0 to 1.
  EXPECT_EQ(Prefs::GetInt("DAY"), 13);
  EXPECT_TRUE(Child(Slot(more, 0), "ylq"));
  EXPECT_FALSE(Child(Slot(more, 0), "guang"));
  EXPECT_TRUE(Find({"签到", "签到成功"})->ActiveSelf());
  EXPECT_FALSE(Find({"签到", "领取"})->ActiveSelf());
  EXPECT_EQ(more->金币Txt->text, "5");

  // Once a day: neither the slot nor the dialog pays again.
  Click({"签到", "主签到", "第1天"});
  EXPECT_FALSE(Find({"签到", "领取"})->ActiveSelf());
  // Calls the claim directly, since the slot no longer opens the dialog. The payment has to be
  // refused here as well, not just at the slot.
  more->OnClickSingInBtn(nullptr, true);
  EXPECT_EQ(Prefs::GetInt("Coin"), 5);
  EXPECT_EQ(Prefs::GetInt("WEEK"), 1);
}

// The offered slot is WEEK modulo 7, so 7 gives slot 0 again. Slot i pays 5 * (i + 1) coins: slot
// 2 pays 15, doubled to 30, and slot 6 pays 35. A DAY equal to today's 13 offers nothing; 12 does.
TEST_F(AdMoreTest, TheOfferedDayFollowsTheCycle) {
  struct Case {
    int week;
    int day; // of the last sign-in
    bool offered;
    int slot;
    bool twice;
    int coins;
    const char* why;
  };
  const Case cases[] = {
      {2, 12, true, 2, true, 30, "the third day, doubled"},
      {6, 12, true, 6, false, 35, "the seventh day"},
      {7, 12, true, 0, false, 5, "the eighth starts again at the first slot"},
      {3, 13, false, 0, false, 0, "signed today (the same day of another month too)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    engine::World::Get().Reset();
    AdMore::onceGame = true;
    Prefs::SetInt("Coin", 0);
    Prefs::SetInt("WEEK", c.week);
    Prefs::SetInt("DAY", c.day);
    AdMore* more = Home();
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(Child(Slot(more, i), "guang"), c.offered && i == c.slot) << "slot " << i;
    if (c.offered) Click({"签到", "主签到", Slot(more, c.slot)->name()});
    EXPECT_EQ(Find({"签到", "领取"})->ActiveSelf(), c.offered);
    // Pressed even when no day is offered; that case expects 0 coins although the button itself
    // was reached.
    Click({"签到", "领取", c.twice ? "双倍领取" : "单倍领取"});
    EXPECT_EQ(Prefs::GetInt("Coin"), c.coins);
    if (c.offered) {
      // The marks run from the first slot up to the one just paid. For WEEK 7 only slot 0 is
      // marked, so the marks of the finished week are gone.
      for (int i = 0; i < 7; ++i) EXPECT_EQ(Child(Slot(more, i), "ylq"), i <= c.slot) << i;
    }
  }
}

// ---- prize wheel ----

TEST_F(AdMoreTest, TheRollPicksSectorsWithTheirShares) {
  struct Band {
    int from, to, sector;
  };
  const Band bands[] = {{96, 100, 1}, {86, 95, 0}, {76, 85, 6}, {66, 75, 5},
                        {56, 65, 2},  {11, 55, 7}, {4, 10, 4},  {0, 3, 3}};
  for (const Band& b : bands)
    for (int p = b.from; p <= b.to; ++p) EXPECT_EQ(AdMore::SectorForRoll(p), b.sector) << p;

  std::map<int, int> rolls_by_coins;
  // Attached to no object and never started; it only lends its default coin table.
  AdMore reference;
  for (int p = 0; p <= 100; ++p)
    ++rolls_by_coins[reference.抽奖金币[static_cast<size_t>(AdMore::SectorForRoll(p))]];
  EXPECT_EQ(rolls_by_coins,
            (std::map<int, int>{
                {40, 5}, {35, 10}, {30, 10}, {25, 10}, {20, 10}, {15, 45}, {10, 7}, {5, 4}}));
}

TEST_F(AdMoreTest, AClaimBeforeAnySpinPaysNothing) {
  Prefs::SetInt("Coin", 3);
  AdMore* more = Home();
  // -1 stands for no spin yet and is no valid index into the coin table, so a claim must check it
  // before looking up a prize.
  EXPECT_EQ(more->r, -1);
  // The wheel panel and its claim dialog are opened by hand, because it is a finished spin that
  // opens the dialog.
  Find({"抽奖"})->SetActive(true);
  Find({"抽奖", "领取"})->SetActive(true);
  Click({"抽奖", "领取", "双倍领取"});
  Click({"抽奖", "领取", "单倍领取"});
  EXPECT_EQ(Prefs::GetInt("Coin"), 3);
}

// The curve may shape the motion but must not decide where or when it ends. Curves that are
// missing, flat, negative or zero are each run at three frame lengths, and the same end state is
// demanded.
TEST_F(AdMoreTest, EverySpinComesToRestOnItsSectorInTime) {
  struct Curve {
    engine::Curve curve;
    const char* why;
  };
  const Curve curves[] = {
      {engine::Curve(), "no curve"},
      {engine::Curve::Constant(1.0f), "a flat curve"},
      {engine::Curve({{0.0f, 0.2f}, {0.5f, 3.0f}, {0.9f, -2.0f}}), "a curve that dips below 0"},
      {engine::Curve({{0.0f, 0.0f}, {0.7f, 0.0f}}), "a curve with no speed"},
  };
  const float deltas[] = {1.0f / 60.0f, 1.0f / 24.0f, 0.3f};
  for (const Curve& c : curves) {
    engine::World::Get().Reset();
    Prefs::SetInt("Coin", 0);
    AdMore::onceGame = true;
    // The reset destroyed the old tree, so the old pointer must not be used again; Home() sets a
    // new one.
    root_ = nullptr;
    AdMore* more = Home([&](AdMore* m) { m->curve = c.curve; });
    Find({"抽奖"})->SetActive(true);
    GameObject* wheel = Find({"主抽奖", "wheelVideo"});
    for (int spin = 0; spin < 12; ++spin) {
      SCOPED_TRACE(std::string(c.why) + ", spin " + std::to_string(spin));
      // A fixed seed for each spin number (1, 7920, 15839 and so on) makes a failure repeatable
      // and gives the curves the same rolls.
      engine::Random::Seed(static_cast<uint64_t>(spin) * 7919u + 1u);
      const float delta = deltas[spin % 3];
      Click({"主抽奖", "领取"});
      ASSERT_TRUE(more->isMoving);
      const int chosen = more->r;
      // Eight sectors share the circle at 45 degrees each, so sector 3 rests at 135. The target is
      // known as soon as the spin starts.
      EXPECT_EQ(more->targetR, 45 * chosen);
      Click({"主抽奖", "领取"});
      EXPECT_EQ(more->r, chosen) << "a second press while turning does nothing";
      float elapsed = 0.0f;
      // The 20-second limit ends the loop if the wheel never stops; the check after it then
      // reports the failure.
      while (more->isMoving && elapsed < 20.0f) {
        Frames(1, delta);
        elapsed += delta;
      }
      EXPECT_FALSE(more->isMoving);
      // The end can only be noticed in a frame, so the spin may overrun by up to one frame length.
      // The last term absorbs rounding in the summed time.
      EXPECT_LE(elapsed, AdMore::kSpinSeconds + delta + 1e-3f);
      EXPECT_FALSE(static_cast<bool>(more->a));
      EXPECT_NEAR(more->WheelAngle(), static_cast<float>(more->targetR), 1e-3f);
      const glm::vec3 euler = wheel->transform().LocalEulerAngles();
      const float z = std::fmod(euler.z + 360.0f, 360.0f);
      // Takes the shorter way round the circle: 359.99 against a target of 0 is 0.01 off, not
      // 359.99.
      const float off = std::fabs(std::remainder(z - static_cast<float>(more->targetR), 360.0f));
      EXPECT_LT(off, 0.05f) << "the wheel picture stands on the sector too";
      EXPECT_EQ(Find({"主抽奖", "Text金币"})->GetComponent<engine::Text>()->text,
                std::to_string(more->抽奖金币[static_cast<size_t>(chosen)]) + "金币");

      // The dialog opens only after a delay once the wheel rests. The division is cut to a whole
      // number, and two extra frames make sure the delay has passed.
      Frames(static_cast<int>(AdMore::kClaimDelaySeconds / 0.1f) + 2, 0.1f);
      ASSERT_TRUE(Find({"抽奖", "领取"})->ActiveSelf());
      const int before = Prefs::GetInt("Coin");
      Click({"抽奖", "领取", "双倍领取"});
      EXPECT_EQ(Prefs::GetInt("Coin"), before + 2 * more->抽奖金币[static_cast<size_t>(chosen)]);
      EXPECT_FALSE(Find({"抽奖", "领取"})->ActiveSelf());
      // Called directly because the dialog is closed by now. The prize was used up by the doubled
      // claim, so the total must not move.
      more->ClaimWheel(false);
      EXPECT_EQ(Prefs::GetInt("Coin"), before + 2 * more->抽奖金币[static_cast<size_t>(chosen)])
          << "one claim per spin";
    }
  }
}

} // namespace
