#include "ui_game_fixture.h"

#include "engine/core/animator.h"
#include "game/data/item_data.h"
#include "game/ui/action_selector.h"
#include "game/ui/action_selector_button.h"
#include "game/ui/action_selector_ui.h"
#include "game/world/selectable.h"

namespace fk_test {
namespace {

using Furrowkin::ActionSelector;
using Furrowkin::ActionSelectorButton;
using Furrowkin::ActionSelectorUI;
using Furrowkin::ItemData;
using Furrowkin::ItemSlot;
using Furrowkin::PlayerCharacter;
using Furrowkin::SAction;
using Furrowkin::Selectable;

class ActionSelectorTest : public UIGameTest {
protected:
  void SetUp() override {
    UIGameTest::SetUp();
    MakeRoot();
    // One unit from the origin, where the tests put their objects, so the player starts inside the
    // use range of 2.
    player_ = SpawnPlayer(glm::vec3(1.0f, 0.0f, 0.0f));
  }
  // A menu of kind T with three buttons.
  template <typename T>
  T* MakeMenu(const std::string& name, std::vector<ActionSelectorButton*>& out) {
    T* menu = nullptr;
    Build([&] {
      engine::GameObject* go = MakeRect(name, root_, glm::vec2(0.0f), glm::vec2(200.0f, 200.0f));
      go->AddComponent<engine::Animator>();
      menu = go->AddComponent<T>();
      for (int i = 0; i < 3; ++i) {
        auto* button = MakeSlot<ActionSelectorButton>("Button" + std::to_string(i), go,
                                                      glm::vec2(0.0f, -70.0f + 70.0f * i), true);
        button->title = Text("Label", &button->gameObject());
        // Creation order is the order in which Listed reads the titles, so out has to start empty
        // for buttons[0] to be the first entry.
        out.push_back(button);
      }
    });
    // Gives the new menu and its buttons one update before a test touches them.
    Frame();
    return menu;
  }
  Selectable* MakeObject(const std::string& name, glm::vec3 pos,
                         const std::vector<const char*>& actions,
                         const std::vector<const char*>& groups = {}) {
    Selectable* select = nullptr;
    Build([&] {
      select = engine::GameObject::Create(name)->AddComponent<Selectable>();
      select->transform().SetPosition(pos);
      for (const char* a : actions) select->actions.push_back(Asset<SAction>(a));
      for (const char* g : groups) select->groups.push_back(Asset<Furrowkin::GroupData>(g));
    });
    return select;
  }
  // Reads the title from the action, not from the label on screen. An inactive button is skipped,
  // and an active one must hold an action because the pointer is used unchecked.
  static std::vector<std::string> Listed(const std::vector<ActionSelectorButton*>& buttons) {
    std::vector<std::string> out;
    for (ActionSelectorButton* b : buttons)
      if (b->active) out.push_back(b->GetAction()->title);
    return out;
  }
  void PlacePlayer(glm::vec3 pos) {
    player_->transform().SetPosition(pos);
    // The menu reacts to distance while a frame runs, so without this the tests would read the
    // visibility from before the move.
    Frame();
  }

  PlayerCharacter* player_ = nullptr;
};

TEST_F(ActionSelectorTest, TheWorldMenuListsThePlainActionsThatCanRunAndClosesFarAway) {
  std::vector<ActionSelectorButton*> buttons;
  auto* menu = MakeMenu<ActionSelector>("WorldMenu", buttons);
  // Six actions meet three buttons: eat, sow and locked drop out, and the rest fill the buttons
  // exactly. Look is listed twice because duplicates are kept.
  Selectable* chest = MakeObject("Chest", glm::vec3(0.0f),
                                 {"actions/eat", "actions/look", "actions/sow", "actions/locked",
                                  "actions/open", "actions/look"});
  EXPECT_EQ(ActionSelector::Get(0), menu);
  EXPECT_EQ(menu->GetPlayer(), player_) << "a free menu is bound to the asked player";

  menu->Show(player_, chest, glm::vec3(0.0f));
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_EQ(Listed(buttons), (std::vector<std::string>{"Look", "Open", "Look"}))
      << "auto, merge and impossible actions are left out; never more than the buttons";
  Frame();

  // Within 1.2 times the use range (2) of where it opened it stays...
  PlacePlayer(glm::vec3(2.35f, 0.0f, 0.0f));
  // The limit is 2 * 1.2 = 2.4 from the origin, so 2.35 is just inside and 2.45 just outside.
  EXPECT_TRUE(menu->IsVisible());
  // ... beyond, it closes and forgets its object.
  PlacePlayer(glm::vec3(2.45f, 0.0f, 0.0f));
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_EQ(menu->GetSelectable(), nullptr);

  // A button runs its action and closes the menu.
  PlacePlayer(glm::vec3(1.0f, 0.0f, 0.0f));
  menu->Show(player_, chest, glm::vec3(0.0f));
  Frame();
  // The list is Look, Open, Look, so the middle button is Open.
  Tap(buttons[1]);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Open object"}));
  EXPECT_FALSE(menu->IsVisible());

  // The use key closes it without running anything.
  menu->Show(player_, chest, glm::vec3(0.0f));
  buttons[0]->KeyPressUse();
  EXPECT_FALSE(menu->IsVisible());
  // This can be empty because the earlier TakeLog already removed the "Open object" entry.
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ActionSelectorTest, UsingAnObjectWithOnlyAutoAndMergeActionsOpensAnEmptyMenu) {
  std::vector<ActionSelectorButton*> buttons;
  auto* menu = MakeMenu<ActionSelector>("WorldMenu", buttons);
  Selectable* bed = MakeObject("Bed", glm::vec3(0.0f), {"actions/sow", "actions/locked"});
  // Goes through the object instead of calling Show, which proves that Use opens the player's menu
  // even when no action qualifies.
  bed->Use(player_, glm::vec3(0.0f));
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_TRUE(Listed(buttons).empty());
}

TEST_F(ActionSelectorTest, EachPlayerGetsItsOwnWorldMenu) {
  std::vector<ActionSelectorButton*> first_buttons, second_buttons;
  auto* first = MakeMenu<ActionSelector>("First", first_buttons);
  auto* second = MakeMenu<ActionSelector>("Second", second_buttons);
  PlayerCharacter* other = SpawnPlayer(glm::vec3(-1.0f, 0.0f, 0.0f), 1);
  // Player 0 asks first and gets the first menu, which leaves the second one for player 1.
  EXPECT_EQ(ActionSelector::Get(0), first);
  EXPECT_EQ(ActionSelector::Get(1), second);
  EXPECT_EQ(second->GetPlayer(), other);
}

TEST_F(ActionSelectorTest, TheItemMenuIsSoloWithOneEntryAndOffersMergesOnlyNearTheirTarget) {
  std::vector<ActionSelectorButton*> buttons;
  auto* menu = MakeMenu<ActionSelectorUI>("ItemMenu", buttons);
  auto* animator = menu->gameObject().GetComponent<engine::Animator>();
  ItemSlot* slot = nullptr;
  Build([&] { slot = MakeSlot<ItemSlot>("Slot", root_, glm::vec2(300.0f, -200.0f)); });
  Frame();

  // The seed's merge into a pot needs a pot in reach; the merge without a
  // target group is never offered.
  slot->SetSlot(ItemData::Get("seed"), 3, false);
  menu->Show(slot);
  EXPECT_EQ(Listed(buttons), (std::vector<std::string>{"Look"}));
  EXPECT_TRUE(animator->GetBool("Solo"));

  // The offers are worked out when the menu is shown, so it is closed and shown again once the pot
  // is there. The pot at x = 1.5 is half a unit from the player.
  menu->Hide(true);
  MakeObject("Pot on the ground", glm::vec3(1.5f, 0.0f, 0.0f), {}, {"groups/pot"});
  menu->Show(slot);
  EXPECT_EQ(Listed(buttons), (std::vector<std::string>{"Sow", "Look"}));
  // Two entries now, so the flag set by the single-entry showing has to be cleared again.
  EXPECT_FALSE(animator->GetBool("Solo"));

  // A button cancels the selection, closes the menu and runs the action.
  Frame();
  Tap(buttons[0]);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Sow seed on object"}));
  EXPECT_FALSE(menu->IsVisible());
  // Unlike the world menu, which drops its object on closing.
  EXPECT_EQ(menu->slot.Get(), slot) << "the item menu keeps its slot";
}

} // namespace
} // namespace fk_test
