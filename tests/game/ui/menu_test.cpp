// The menus and the key navigation: button order and stepping, the slot
// panels' cursor, the load and new-game routines behind the black panel, and
// key bindings kept in the preferences.

#include "ui_game_fixture.h"

#include "game/core/save_tool.h"
#include "game/core/the_game.h"
#include "game/player/player_controls.h"
#include "game/ui/black_panel.h"
#include "game/ui/confirm_panel.h"
#include "game/ui/game_menu_panel.h"
#include "game/ui/key_controls_ui.h"
#include "game/ui/menu_button.h"
#include "game/ui/options_panel.h"
#include "game/ui/pause_panel.h"
#include "game/ui/ui_slot.h"
#include "game/ui/ui_slot_panel.h"

#include "engine/core/file_util.h"
#include "engine/core/paths.h"

#include <fstream>

namespace fk_test {
namespace {

using engine::KeyCode;
using Furrowkin::BlackPanel;
using Furrowkin::ConfirmPanel;
using Furrowkin::GameMenuPanel;
using Furrowkin::KeyControlsUI;
using Furrowkin::MenuButton;
using Furrowkin::PlayerControls;
using Furrowkin::PlayerData;
using Furrowkin::TheGame;
using Furrowkin::UISlot;
using Furrowkin::UISlotPanel;

class MenuTest : public UIGameTest {
protected:
  void SetUp() override {
    UIGameTest::SetUp();
    MakeRoot();
    Build([&] {
      controls_ = engine::GameObject::Create("Controls")->AddComponent<PlayerControls>();
    });
  }

  // A key held for one frame, let go on the next.
  static void Tap(KeyCode key) {
    Frame([key](engine::InputSink& s) { s.OnKey(key, true); });
    Frame([key](engine::InputSink& s) { s.OnKey(key, false); });
  }

  // A shown panel with menu buttons of `group` at these heights, created
  // in the order given; each click is logged by its height.
  UISlotPanel* MakeMenu(const std::string& group, const std::vector<float>& heights,
                        std::vector<MenuButton*>* buttons) {
    UISlotPanel* panel = nullptr;
    Build([&] {
      engine::GameObject* box = MakeRect("Menu" + group, root_, glm::vec2(0.0f), glm::vec2(400.0f));
      panel = box->AddComponent<UISlotPanel>();
      for (float y : heights) {
        auto* b = MakeSlot<MenuButton>("B" + std::to_string(int(y)), box, glm::vec2(0.0f, y), true);
        b->group = group;
        buttons->push_back(b);
      }
    });
    for (MenuButton* b : *buttons) {
      int y = static_cast<int>(b->transform().LocalPosition().y);
      b->button->onClick.AddListener(b, [y] { Log().push_back("click " + std::to_string(y)); });
    }
    Frame();
    panel->Show(true);
    Frame();
    return panel;
  }

  PlayerControls* controls_ = nullptr;
};

TEST_F(MenuTest, AMenuStepsTopToBottomWhateverTheCreationOrderAndHoldsAtItsEnds) {
  std::vector<MenuButton*> buttons;
  MakeMenu("pause", {0.0f, 100.0f, -100.0f}, &buttons); // middle, top, bottom
  MenuButton* leader = buttons[0];
  ASSERT_TRUE(leader->is_leader);
  EXPECT_EQ(buttons[1]->index, 0) << "the top one first";
  EXPECT_EQ(buttons[0]->index, 1);
  EXPECT_EQ(buttons[2]->index, 2);

  Tap(KeyCode::UpArrow);
  EXPECT_EQ(leader->selection, 0) << "above the top stays on the top";
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(leader->selection, 2) << "past the bottom stays on the bottom";
  TakeLog();
  Tap(KeyCode::Return);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"click -100"});
}

TEST_F(MenuTest, SteppingSkipsHiddenButtonsAndEndsWhenEveryOtherIsHidden) {
  std::vector<MenuButton*> buttons;
  MakeMenu("m", {100.0f, 0.0f, -100.0f}, &buttons);
  MenuButton* leader = buttons[0];
  buttons[1]->gameObject().SetActive(false);
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(leader->selection, 2) << "over the hidden middle one";

  buttons[0]->gameObject().SetActive(false);
  leader->StepSelection(-1);
  EXPECT_EQ(leader->selection, 2) << "nothing shown above: the selection stays, the step ends";
  leader->StepSelection(0);
  EXPECT_EQ(leader->selection, 2);
}

TEST_F(MenuTest, OnlyTheMenuShownLastTakesTheKeys) {
  std::vector<MenuButton*> under, over;
  MakeMenu("under", {100.0f, 0.0f}, &under);
  MakeMenu("over", {100.0f, 0.0f}, &over);
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(over[0]->selection, 1);
  EXPECT_EQ(under[0]->selection, 0) << "the menu beneath holds still";
}

// ---- slot panels ----

class KeyNavigationTest : public MenuTest {
protected:
  UISlotPanel* MakeGrid(const std::string& name, int count, int per_row, bool unfocus,
                        glm::vec2 at = glm::vec2(0.0f)) {
    UISlotPanel* panel = nullptr;
    Build([&] {
      engine::GameObject* box = MakeRect(name, root_, at, glm::vec2(400.0f));
      panel = box->AddComponent<UISlotPanel>();
      panel->slots_per_row = per_row;
      panel->unfocus_when_out = unfocus;
      for (int i = 0; i < count; ++i)
        MakeSlot<UISlot>(name + std::to_string(i), box, glm::vec2(i * 64.0f, 0.0f));
    });
    Frame();
    panel->Show(true);
    return panel;
  }
  KeyControlsUI* MakeKeys(UISlotPanel* down) {
    KeyControlsUI* keys = nullptr;
    Build([&] {
      keys = engine::GameObject::Create("Keys")->AddComponent<KeyControlsUI>();
      keys->default_down = down;
    });
    return keys;
  }
};

TEST_F(KeyNavigationTest, ADirectionWithNothingFocusedFocusesItsDefaultPanel) {
  UISlotPanel* bar = MakeGrid("Bar", 4, 4, false);
  KeyControlsUI* keys = MakeKeys(bar);
  bar->selection_index = 2;
  keys->Navigate(glm::vec2(1.0f, 0.0f));
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), nullptr) << "no default panel to the right";
  keys->Navigate(glm::vec2(0.0f, -1.0f));
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), bar);
  EXPECT_EQ(bar->selection_index, 2) << "focusing moves no selection";
}

TEST_F(KeyNavigationTest, APageThatOpensTakesTheKeysAndStepsOffItReachTheBarBelow) {
  UISlotPanel* bar = MakeGrid("Bar", 4, 4, false, {0.0f, -300.0f});
  KeyControlsUI* keys = MakeKeys(nullptr); // no default panel below
  UISlotPanel* page = MakeGrid("Page", 4, 2, true, {0.0f, 100.0f});
  page->Hide(true);
  page->focus_when_shown = true;
  Frame();
  page->Show(true);
  Frame();
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), page);
  page->selection_index = 2;
  keys->Navigate(glm::vec2(0.0f, -1.0f));
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), nullptr) << "off the bottom edge";
  keys->Navigate(glm::vec2(0.0f, -1.0f));
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), bar) << "the nearest panel that way";
}

TEST_F(KeyNavigationTest, StepsStopAtTheEdgeSkipHiddenSlotsAndNeverLoop) {
  struct Case {
    const char* what;
    int per_row;
    bool unfocus;
    int start;
    glm::vec2 dir;
    int hidden;
    int expected; // -1: focus lost
  };
  const Case cases[] = {
      {"right", 4, false, 1, {1, 0}, -1, 2},
      {"right past the last slot keeps it", 4, false, 3, {1, 0}, -1, 3},
      {"right past the last slot unfocuses", 4, true, 3, {1, 0}, -1, -1},
      {"over a hidden slot", 4, false, 1, {1, 0}, 2, 3},
      {"down a row", 2, false, 1, {0, -1}, -1, 3},
      {"up from the top row stays", 2, false, 1, {0, 1}, -1, 1},
      {"a row length of 0 never moves", 0, false, 1, {0, -1}, -1, 1},
  };
  for (const Case& c : cases) {
    UISlotPanel* panel = MakeGrid(std::string("P") + c.what, 4, c.per_row, c.unfocus);
    KeyControlsUI* keys = MakeKeys(panel);
    if (c.hidden >= 0) panel->GetSlot(c.hidden)->gameObject().SetActive(false);
    panel->Focus();
    panel->selection_index = c.start;
    keys->NavigateAuto(panel, c.dir);
    if (c.expected < 0) {
      EXPECT_EQ(UISlotPanel::GetFocusedPanel(), nullptr) << c.what;
    } else {
      EXPECT_EQ(UISlotPanel::GetFocusedPanel(), panel) << c.what;
      EXPECT_EQ(panel->selection_index, c.expected) << c.what;
    }
    engine::GameObject::Destroy(&panel->gameObject());
    engine::GameObject::Destroy(&keys->gameObject());
    Frame();
  }
}

TEST_F(KeyNavigationTest, ArrowKeysAndReturnWorkTheFocusedPanel) {
  UISlotPanel* bar = MakeGrid("Bar", 3, 3, false);
  MakeKeys(bar);
  int accepted = -1;
  bar->onPressAccept.AddListener(bar, [&](UISlot* s) { accepted = s->index; });
  Tap(KeyCode::DownArrow); // focuses the bar
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::Return);
  EXPECT_EQ(accepted, 1);
}

// ---- loading and new games ----

class GameMenuTest : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    Build([&] {
      engine::GameObject* black = MakeRect("Black", root_, glm::vec2(0.0f), glm::vec2(100.0f));
      black_ = black->AddComponent<BlackPanel>();
      engine::GameObject* menu = MakeRect("Menu", root_, glm::vec2(0.0f), glm::vec2(100.0f));
      menu_ = menu->AddComponent<GameMenuPanel>();
      menu_->message = Text("Message", menu);
    });
    Frame();
    TheGame::afterLoad.AddListener(menu_, [this] { ++loads_; });
  }
  BlackPanel* black_ = nullptr;
  GameMenuPanel* menu_ = nullptr;
  int loads_ = 0;
};

TEST_F(GameMenuTest, ASecondClickOnLoadWhileTheFirstRunsStartsNothing) {
  Record().day = 5;
  PlayerData::Save("player", PlayerData::Get());
  menu_->OnClickLoad();
  Frame();
  menu_->OnClickLoad();
  menu_->OnClickNew();
  EXPECT_TRUE(GameMenuPanel::IsBusy());
  EXPECT_TRUE(black_->IsVisible()) << "the screen goes black first";
  Seconds(0.5f);
  EXPECT_EQ(loads_, 0) << "a second of black before the load";
  Seconds(1.0f);
  EXPECT_EQ(loads_, 1);
  EXPECT_EQ(Record().day, 5);
  // This save names no scene, so the player stays: the screen comes back.
  Seconds(1.2f);
  EXPECT_FALSE(GameMenuPanel::IsBusy());
  EXPECT_FALSE(black_->IsVisible());
}

TEST_F(GameMenuTest, ALoadThatFailsKeepsTheRecordAndTheBlackPanelAndSaysSo) {
  PlayerData* before = PlayerData::Get();
  before->day = 7;
  {
    std::ofstream broken(engine::DataFolder() / "player.furrowkin", std::ios::binary);
    broken << "not a save";
  }
  ASSERT_TRUE(PlayerData::HasLastSave());
  engine::LogCapture log;
  menu_->OnClickLoad();
  Seconds(1.2f);
  EXPECT_EQ(loads_, 0);
  EXPECT_EQ(PlayerData::Get(), before) << "the record the player had";
  EXPECT_EQ(Record().day, 7);
  EXPECT_FALSE(black_->IsVisible()) << "hidden again, as it was";
  EXPECT_FALSE(GameMenuPanel::IsBusy()) << "the menu answers again";
  EXPECT_EQ(menu_->message->Shown(), "The save could not be loaded.");
}

TEST_F(GameMenuTest, NewGameOverAnExistingSaveAsksFirst) {
  Build([&] {
    engine::GameObject* go = MakeRect("Confirm", root_, glm::vec2(0.0f), glm::vec2(100.0f));
    go->AddComponent<ConfirmPanel>()->question = Text("Question", go);
  });
  Frame();
  PlayerData::Save("player", PlayerData::Get());
  int news = 0;
  TheGame::afterNewGame.AddListener(menu_, [&] { ++news; });
  menu_->OnClickNew();
  ASSERT_TRUE(ConfirmPanel::Get()->IsVisible());
  ConfirmPanel::Get()->OnClickNo();
  Seconds(1.2f);
  EXPECT_EQ(news, 0);
  menu_->OnClickNew();
  ConfirmPanel::Get()->OnClickYes();
  Seconds(1.2f);
  EXPECT_EQ(news, 1);
}

TEST_F(GameMenuTest, LoadWithoutALastSaveStartsANewGame) {
  ASSERT_FALSE(PlayerData::HasLastSave());
  int news = 0;
  TheGame::afterNewGame.AddListener(menu_, [&] { ++news; });
  menu_->OnClickLoad();
  Seconds(1.2f);
  EXPECT_EQ(loads_, 0);
  EXPECT_EQ(news, 1);
}

TEST_F(MenuTest, TheSoundButtonShowsTheMasterVolumeAndTogglesIt) {
  Furrowkin::PausePanel* pause = nullptr;
  Build([&] {
    engine::GameObject* go = MakeRect("Pause", root_, glm::vec2(0.0f), glm::vec2(100.0f));
    pause = go->AddComponent<Furrowkin::PausePanel>();
    pause->speaker_btn =
        MakeRect("Speaker", go, glm::vec2(0.0f), glm::vec2(40.0f))->AddComponent<engine::UIImage>();
    pause->speaker_on = "ui/hud/speaker_on.png";
    pause->speaker_off = "ui/hud/speaker_off.png";
  });
  pause->Show(true);
  Record().master_volume = 0.05f;
  Frame();
  EXPECT_EQ(pause->speaker_btn->sprite, "ui/hud/speaker_off.png");
  pause->OnClickMusicToggle();
  EXPECT_FLOAT_EQ(Record().master_volume, 1.0f);
  Frame();
  EXPECT_EQ(pause->speaker_btn->sprite, "ui/hud/speaker_on.png");
  pause->OnClickMusicToggle();
  EXPECT_FLOAT_EQ(Record().master_volume, 0.0f);
}

// ---- options ----

TEST_F(MenuTest, AKeyBindingOutlivesARestartAndAKeyNeverDoesTwoThings) {
  EXPECT_TRUE(controls_->SetBinding("jump_key", KeyCode::J));
  EXPECT_TRUE(controls_->SetBinding("attack_key", KeyCode::Space)); // the use key
  EXPECT_FALSE(controls_->SetBinding("no_such_key", KeyCode::K));
  EXPECT_EQ(controls_->action_key, KeyCode::LeftShift) << "swapped onto use";

  engine::Prefs::Reload(); // a new run reads the file again
  engine::Prefs::SetString("key_craft_key", "NotAKey");
  PlayerControls* fresh = nullptr;
  Build([&] { fresh = engine::GameObject::Create("Again")->AddComponent<PlayerControls>(); });
  EXPECT_EQ(fresh->jump_key, KeyCode::J);
  EXPECT_EQ(fresh->attack_key, KeyCode::Space);
  EXPECT_EQ(fresh->action_key, KeyCode::LeftShift);
  EXPECT_EQ(fresh->craft_key, KeyCode::C) << "a stored name that is no key keeps the default";
}

TEST(OptionsSteps, VolumesAndScalesStepRound) {
  EXPECT_FLOAT_EQ(Furrowkin::OptionsPanel::NextVolume(0.0f), 0.25f);
  EXPECT_FLOAT_EQ(Furrowkin::OptionsPanel::NextVolume(0.8f), 1.0f);
  EXPECT_FLOAT_EQ(Furrowkin::OptionsPanel::NextVolume(1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Furrowkin::OptionsPanel::NextScale(1.0f), 1.125f);
  EXPECT_FLOAT_EQ(Furrowkin::OptionsPanel::NextScale(1.5f), 0.75f);
}

} // namespace
} // namespace fk_test
