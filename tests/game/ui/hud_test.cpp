#include "ui_game_fixture.h"

#include "engine/i18n/language.h"
#include "engine/i18n/mo_catalogue.h"
#include "engine/ui/canvas_group.h"
#include "game/data/item_data.h"
#include "game/ui/action_progress.h"
#include "game/ui/player_ui.h"
#include "game/ui/progress_bar.h"
#include "game/ui/time_clock_ui.h"
#include "game/ui/ui_panel.h"

#include <cmath>

namespace fk_test {
namespace {

using namespace Furrowkin;

class HudTest : public UIGameTest {
protected:
  void SetUp() override {
    UIGameTest::SetUp();
    MakeRoot();
  }
  void TearDown() override {
    engine::Language::ResetForTesting(); // texts as written for the next test
    UIGameTest::TearDown();
  }
  ProgressBar* MakeBar() {
    ProgressBar* bar = nullptr;
    Build([&] {
      engine::GameObject* go = MakeRect("Bar", root_, glm::vec2(0.0f), glm::vec2(200.0f, 20.0f));
      bar = go->AddComponent<ProgressBar>();
      auto* fill = MakeRect("Fill", go, glm::vec2(0.0f), glm::vec2(200.0f, 20.0f))
                       ->AddComponent<engine::UIImage>();
      fill->type = engine::ImageType::Filled;
      fill->fill_method = engine::FillMethod::Horizontal;
      bar->bar_fill = fill;
      bar->bar_text = Text("Value", go);
    });
    Frame();
    return bar;
  }
};

TEST_F(HudTest, ARolledValueGlidesOverTwoSecondsAndASetValueJumps) {
  ProgressBar* bar = MakeBar();
  bar->SetValue(20);
  // Settles the bar at 20, the value the roll starts from.
  Frame();
  bar->SetValueRoll(80);
  Seconds(1.0f);
  // Halfway through the two seconds: 20 + (80 - 20) * 0.5 = 50.
  EXPECT_EQ(bar->current_value, 50);
  EXPECT_EQ(bar->bar_text->text, "50");
  Seconds(1.0f);
  EXPECT_EQ(bar->current_value, 80);
  EXPECT_NEAR(bar->bar_fill->fill_amount, 0.8f, 1e-4f);

  bar->SetValue(10);
  Frame();
  // One frame is enough here, where a roll would still be near 80.
  EXPECT_EQ(bar->bar_text->text, "10");
  EXPECT_NEAR(bar->bar_fill->fill_amount, 0.1f, 1e-4f);
}

TEST_F(HudTest, AProgressBarWithAnEmptyRangeReadsFull) {
  ProgressBar* bar = MakeBar();
  // The last level of a track: minimum and maximum are both the experience.
  bar->SetMin(250);
  bar->SetMax(250);
  bar->SetValue(250);
  Frame();
  // Plain division would give (250 - 250) / (250 - 250), which is 0 / 0 and not a number, so the
  // empty range needs its own answer.
  EXPECT_FLOAT_EQ(bar->bar_fill->fill_amount, 1.0f);
  EXPECT_FALSE(std::isnan(bar->GetFill()));
}

TEST_F(HudTest, TheClockReadsHoursAndTwoDigitMinutesAndTurnsBackAfterNoon) {
  struct Case {
    float day_time;
    const char* reads;
    float fill;
    bool clockwise;
  };
  // Hours are not padded but minutes are, hence 7:05. Minutes are cut off, not rounded: 0.99 * 60
  // = 59.4 reads 59. Before noon the fill is the time over 12, so 6:00 gives 0.5; 18:30 gives
  // about 0.458.
  const Case cases[] = {
      {7.0f + 5.0f / 60.0f, "7:05", (7.0f + 5.0f / 60.0f) / 12.0f, true},
      {6.0f, "6:00", 0.5f, true},
      {0.0f, "0:00", 0.0f, true},
      // After noon the dial empties counter-clockwise: 1 - (18.5 - 12) / 12.
      {18.5f, "18:30", 1.0f - 6.5f / 12.0f, false},
      {23.99f, "23:59", 1.0f - 11.99f / 12.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeClockUI::FormatTime(c.day_time), c.reads) << c.day_time;
    TimeClockUI::Dial dial = TimeClockUI::DialAt(c.day_time);
    EXPECT_NEAR(dial.fill, c.fill, 1e-5f) << c.day_time;
    EXPECT_EQ(dial.clockwise, c.clockwise) << c.day_time;
  }

  TimeClockUI* clock = nullptr;
  Build([&] {
    engine::GameObject* go = MakeRect("Clock", root_, glm::vec2(0.0f), glm::vec2(100.0f));
    clock = go->AddComponent<TimeClockUI>();
    clock->day_txt = Text("Day", go);
    clock->time_txt = Text("Time", go);
  });
  Record().day = 3;
  Record().day_time = 18.5f;
  Frame();
  EXPECT_EQ(clock->day_txt->text, "天数 3");
  EXPECT_EQ(clock->time_txt->text, "18:30");
}

TEST_F(HudTest, TheDamageFlashShowsForASecondAndEmptyAttributesFlashEveryThreeSeconds) {
  PlayerUI* hud = nullptr;
  UIPanel* flash = nullptr;
  Build([&] {
    engine::GameObject* go = MakeRect("HUD", root_, glm::vec2(0.0f), glm::vec2(1280, 720));
    hud = go->AddComponent<PlayerUI>();
    flash = MakeRect("Flash", go, glm::vec2(0.0f), glm::vec2(1280, 720))->AddComponent<UIPanel>();
    hud->damage_fx = flash;
  });
  Frame();
  EXPECT_TRUE(hud->IsVisible()) << "a HUD shows itself";

  hud->DoDamageFX();
  EXPECT_TRUE(flash->IsVisible());
  // Just past the one second that the flash stays up.
  Seconds(1.1f);
  EXPECT_FALSE(flash->IsVisible());

  // An empty attribute asks every frame: a flash at most every 3 s.
  std::vector<int> flash_frames;
  int frame = 0;
  // Captures frame by reference, so each show is stored with the loop's current count.
  flash->onShow.AddListener([&] { flash_frames.push_back(frame); });
  // Six seconds of asking in each frame. With a 3 s interval that allows two flashes, 180 frames
  // apart, give or take one frame of rounding.
  for (; frame < 60 * 6; ++frame) {
    hud->DoDamageFXInterval();
    Frame();
  }
  // Stops the test here on a wrong count, because the next line indexes both entries.
  ASSERT_EQ(flash_frames.size(), 2u);
  EXPECT_NEAR(flash_frames[1] - flash_frames[0], 180, 1);
  hud->DoDamageFX();
  // Counted without stepping a frame: a direct hit does not wait for the interval.
  EXPECT_EQ(flash_frames.size(), 3u) << "a hit always flashes";
}

TEST_F(HudTest, TheActionCircleFillsOverItsDuration) {
  ActionProgress* circle = nullptr;
  Build([&] {
    engine::GameObject* go = MakeRect("Circle", root_, glm::vec2(0.0f), glm::vec2(100.0f));
    circle = go->AddComponent<ActionProgress>();
    circle->fill =
        MakeRect("Fill", go, glm::vec2(0.0f), glm::vec2(100.0f))->AddComponent<engine::UIImage>();
  });
  circle->StartCount(2.0f);
  Seconds(1.0f);
  EXPECT_NEAR(circle->fill->fill_amount, 0.5f, 0.02f);
  circle->manual = true;
  circle->manual_value = -0.5f;
  Frame();
  EXPECT_FLOAT_EQ(circle->fill->fill_amount, 0.0f) << "negative fills count as none";
}

// An open HUD follows a switch of language on the next frame: the system's
// own texts from their catalogue entries, content titles translated.
TEST_F(HudTest, TheOpenHudSpeaksTheNewLanguageOnTheNextFrame) {
  TimeClockUI* clock = nullptr;
  ItemSlot* slot = nullptr;
  Build([&] {
    engine::GameObject* go = MakeRect("Clock", root_, glm::vec2(0.0f), glm::vec2(100.0f));
    clock = go->AddComponent<TimeClockUI>();
    clock->day_txt = Text("Day", go);
    clock->time_txt = Text("Time", go);
    slot = MakeSlot<ItemSlot>("Slot", root_, glm::vec2(200.0f, 0.0f));
    slot->title = Text("Title", &slot->gameObject());
  });
  Record().day = 12;
  Frame();
  slot->SetSlot(ItemData::Get("seed"), 1, true);

  struct Case {
    const char* language;
    const char* day;
  };
  for (const Case& c : {Case{"en", "Day 12"}, Case{"zh_CN", "天数 12"}, Case{"en", "Day 12"}}) {
    ASSERT_TRUE(engine::Language::Set(c.language)) << c.language;
    Frame();
    EXPECT_EQ(clock->day_txt->Shown(), c.day) << c.language;
    EXPECT_EQ(clock->day_txt->Layout().lines().at(0).text, c.day) << "laid out again";
  }
  EXPECT_EQ(slot->title->Shown(), "Seed") << "this test's own item is in no shipped catalogue";

  engine::MoCatalogue zh;
  zh.Add("Seed", "种子");
  engine::Language::UseForTesting("zh_CN", std::move(zh));
  Frame();
  EXPECT_EQ(slot->title->Layout().lines().at(0).text, "种子");
}

} // namespace
} // namespace fk_test
