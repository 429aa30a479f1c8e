#include "ui_game_fixture.h"

#include "engine/core/animator.h"
#include "game/core/unique_id.h"
#include "game/data/item_data.h"
#include "game/ui/action_selector_button.h"
#include "game/ui/action_selector_ui.h"
#include "game/ui/equip_panel.h"
#include "game/ui/equip_slot_ui.h"
#include "game/ui/inventory_panel.h"
#include "game/ui/storage_panel.h"
#include "game/world/selectable.h"

namespace fk_test {
namespace {

using namespace Furrowkin;

// Writes one word per slot, id and quantity or "-" when empty, so a whole inventory compares as
// one string. "seed:3 pot:1 - apple:5 -" is five slots with the third and the last empty.
std::string Contents(const InventoryData& inventory, int size) {
  std::string out;
  for (int slot = 0; slot < size; ++slot) {
    if (!out.empty()) out += " ";
    auto content = inventory.GetInventoryItem(slot);
    out += content ? content->item_id + ":" + std::to_string(content->quantity) : "-";
  }
  return out;
}

// The player's inventory bar of eight cells, a hand and a head cell for its
// equipment, and the item menu, as a HUD would have them.
class ItemSlotPanelTest : public UIGameTest {
protected:
  void SetUp() override {
    UIGameTest::SetUp();
    MakeRoot();
    Build([this] {
      engine::GameObject* bar =
          MakeRect("Bar", root_, glm::vec2(0.0f, -250.0f), glm::vec2(600, 80));
      inventory_ = bar->AddComponent<InventoryPanel>();
      // Eight cells at steps of 70 run from x = -245 to 245, centred in the 600 wide bar.
      for (int i = 0; i < 8; ++i)
        cells_.push_back(MakeSlot<ItemSlot>("Cell" + std::to_string(i), bar,
                                            glm::vec2(-245.0f + 70.0f * i, 0.0f), true));
      engine::GameObject* worn =
          MakeRect("Worn", root_, glm::vec2(500.0f, 0.0f), glm::vec2(80, 160));
      equip_ = worn->AddComponent<EquipPanel>();
      hand_ = MakeSlot<EquipSlotUI>("Hand", worn, glm::vec2(0.0f, 40.0f));
      // The cell's index follows from this value: Hand gives 10 and Head gives 20, the slots the
      // tests look up in the equipment data.
      hand_->equip_slot = EquipSlot::Hand;
      head_ = MakeSlot<EquipSlotUI>("Head", worn, glm::vec2(0.0f, -40.0f));
      head_->equip_slot = EquipSlot::Head;
      // Opened at a slot, the menu stands above it (as the content's does).
      engine::GameObject* menu =
          MakeRect("Menu", root_, glm::vec2(0.0f, 100.0f), glm::vec2(200, 100));
      // A pivot of -0.5 lies half a height below the rect, so the 100 high menu begins 50 units
      // above the point it is placed at.
      menu->GetComponent<engine::RectTransform>()->pivot = glm::vec2(0.5f, -0.5f);
      menu->AddComponent<engine::Animator>();
      menu_ = menu->AddComponent<ActionSelectorUI>();
      for (int i = 0; i < 2; ++i)
        MakeSlot<ActionSelectorButton>("Entry" + std::to_string(i), menu,
                                       glm::vec2(0.0f, -30.0f + 60.0f * i));
    });
    player_ = SpawnPlayer();
    // Time for the panels to find the new player; the binding test reads the result without
    // waiting any further.
    Seconds(0.2f);
  }
  InventoryData& Main() { return *InventoryData::Get(InventoryType::Inventory, 0); }
  InventoryData& Worn() { return *InventoryData::GetEquip(InventoryType::Equipment, 0); }
  // Changes the data and not the cells, so call Settle before tapping or reading a cell. Each item
  // gets a fresh unique id.
  void Put(int slot, const char* id, int quantity, float durability = 0.0f) {
    Main().AddItemAt(id, slot, quantity, durability, UniqueID::GenerateUniqueID(11, 17));
  }
  // Lets the panels redraw and the double-click window pass.
  void Settle() { Seconds(0.4f); }
  // The stop 100 units away, with the button held, turns the press into a drag before the pointer
  // reaches the target. The drop happens on release.
  void Drag(engine::Component* from, engine::Component* to) {
    MoveTo(ScreenPos(from));
    Press();
    MoveTo(ScreenPos(from) + glm::vec2(0.0f, 100.0f));
    MoveTo(ScreenPos(to));
    Release();
  }

  InventoryPanel* inventory_ = nullptr;
  EquipPanel* equip_ = nullptr;
  ActionSelectorUI* menu_ = nullptr;
  std::vector<ItemSlot*> cells_;
  EquipSlotUI* hand_ = nullptr;
  EquipSlotUI* head_ = nullptr;
  PlayerCharacter* player_ = nullptr;
};

TEST_F(ItemSlotPanelTest, PanelsBindToThePlayersInventoriesAndHideSlotsBeyondTheSize) {
  EXPECT_EQ(inventory_->GetPlayer(), player_);
  EXPECT_EQ(inventory_->inventory_uid, "player_0");
  EXPECT_EQ(equip_->inventory_uid, "player_equip_0");
  EXPECT_TRUE(inventory_->IsVisible());
  EXPECT_EQ(hand_->index, 10);
  EXPECT_EQ(head_->index, 20);

  Put(0, "apple", 2);
  // Binds the panel to the same inventory again, now with five slots, so cells 0 to 4 stay and 5
  // to 7 are switched off.
  inventory_->SetInventory(InventoryType::Inventory, "player_0", 5);
  Settle();
  EXPECT_EQ(cells_[0]->GetItem(), ItemData::Get("apple"));
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(cells_[i]->gameObject().ActiveSelf()) << i;
  for (int i = 5; i < 8; ++i) EXPECT_FALSE(cells_[i]->gameObject().ActiveSelf()) << i;
}

TEST_F(ItemSlotPanelTest, ASecondClickMergesTheTwoItemsOrMovesTheFirst) {
  Put(0, "seed", 3);
  Put(1, "pot", 1);
  Put(2, "apple", 2);
  Put(3, "apple", 3);
  Settle();

  // The selected item's merge action for the clicked one...
  Tap(cells_[0]);
  EXPECT_EQ(inventory_->GetSelectedSlotIndex(), 0);
  Tap(cells_[1]);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Sow seed on pot"}));
  // A merge uses up the selection, so the next tap starts afresh.
  EXPECT_EQ(inventory_->GetSelectedSlotIndex(), -1);
  Settle();
  // ... or else the clicked item's for the selected one.
  Tap(cells_[1]);
  Tap(cells_[0]);
  // The log reads the same in either order because the merge belongs to the seed, whichever item
  // was clicked first.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Sow seed on pot"}));
  Settle();

  // Without a merge the item moves: onto the same item it stacks.
  Tap(cells_[2]);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"selected apple"}))
      << "its auto action's select step";
  Tap(cells_[3]);
  // 2 + 3 apples end up in slot 3, the one clicked second, and slot 2 is left empty.
  EXPECT_EQ(Contents(Main(), 5), "seed:3 pot:1 - apple:5 -");
  EXPECT_EQ(inventory_->GetSelectedSlotIndex(), -1);
  Settle();

  // The same slot twice deselects.
  Tap(cells_[3]);
  // Keeps the two taps on one cell from counting as a double click.
  Settle();
  Tap(cells_[3]);
  EXPECT_EQ(inventory_->GetSelectedSlotIndex(), -1);
  EXPECT_EQ(Contents(Main(), 5), "seed:3 pot:1 - apple:5 -");
}

TEST_F(ItemSlotPanelTest, ARightClickRunsTheAutoActionAndTheNextClickClosesTheMenu) {
  Put(2, "apple", 2);
  Settle();
  Tap(cells_[0]); // an empty slot with nothing selected: nothing
  EXPECT_EQ(inventory_->GetSelectedSlotIndex(), -1);

  Tap(cells_[2]);
  Settle();
  Tap(cells_[2], engine::MouseButton::Right);
  // The log covers both taps: the left one selected the apple and the right one ate it.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"selected apple", "Eat apple"}));
  EXPECT_EQ(inventory_->GetSelectedSlotIndex(), -1);
  // The right click clears the normal selection and remembers its slot separately, which is how
  // the next click can tell that a menu is open.
  EXPECT_EQ(inventory_->selected_right_slot, 2);
  EXPECT_TRUE(menu_->IsVisible());
  Settle();
  // This click is spent on closing the menu. It selects nothing, and the empty log shows that the
  // select step did not run either.
  Tap(cells_[2]);
  EXPECT_FALSE(menu_->IsVisible());
  EXPECT_EQ(inventory_->GetSelectedSlotIndex(), -1);
  EXPECT_EQ(inventory_->selected_right_slot, -1);
  EXPECT_TRUE(TakeLog().empty());
  Settle();

  // A long press does the same as a right click.
  MoveTo(ScreenPos(cells_[2]));
  Press();
  // Held in place for 0.6 s, long enough to count as a long press. No tap selected the cell
  // beforehand this time, yet the log is the same.
  Seconds(0.6f);
  Release();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"selected apple", "Eat apple"}));
  EXPECT_TRUE(menu_->IsVisible());
}

TEST_F(ItemSlotPanelTest, NumberKeyThreeClicksTheThirdSlot) {
  Put(2, "stone", 4);
  Settle();
  PressKey(engine::KeyCode::Alpha3);
  // Slots count from zero, so key 3 means index 2.
  EXPECT_EQ(inventory_->GetSelectedSlotIndex(), 2);
}

TEST_F(ItemSlotPanelTest, ItemsMoveBetweenTheInventoryAndTheEquipment) {
  Put(4, "hat", 1);
  Put(5, "axe", 1, 40.0f);
  Settle();

  Drag(cells_[4], head_);
  // The data changes as soon as the drag ends; the head cell's own item is checked further down,
  // after Settle.
  EXPECT_EQ(Worn().GetInventoryItem(20)->item_id, "hat");
  EXPECT_FALSE(Main().HasItemIn(4));
  Settle();
  EXPECT_EQ(head_->GetItem(), ItemData::Get("hat"));

  // Clicking works as well as dragging: the axe into the hand, the hat back
  // into an empty cell.
  Tap(cells_[5]);
  Tap(hand_);
  EXPECT_EQ(Worn().GetInventoryItem(10)->item_id, "axe");
  Settle();
  Tap(head_);
  Tap(cells_[7]);
  EXPECT_FALSE(Worn().HasItemIn(20));
  // The hat lands in the cell that was clicked, not back in slot 4 where it started.
  EXPECT_EQ(Main().GetInventoryItem(7)->item_id, "hat");
}

TEST_F(ItemSlotPanelTest, DurabilityShowsAsAPercentAndSpoilingFoodGetsAFilter) {
  const ItemData* soup = ItemData::Get("soup"); // spoils in 10 game hours
  const ItemData* axe = ItemData::Get("axe");   // wears in 40 uses
  const ItemData* stone = ItemData::Get("stone");
  struct Case {
    const ItemData* item;
    float durability;
    bool shown;
    int filter;
  };
  // Soup counts against 10: 60 percent is still hidden, 50 is shown without a filter, 40 and 30
  // give level 1, and 20 gives level 2. The axe counts against 40: 24 is 60 percent and already
  // shown, 8 is 20 percent but gets no filter, and a full 40 stays hidden. The stone has no
  // durability to show.
  const Case cases[] = {
      {soup, 10.0f, false, 0}, {soup, 6.0f, false, 0}, {soup, 5.0f, true, 0},
      {soup, 4.0f, true, 1},   {soup, 3.0f, true, 1},  {soup, 2.0f, true, 2},
      {axe, 24.0f, true, 0},   {axe, 8.0f, true, 0},   {axe, 40.0f, false, 0},
      {stone, 0.0f, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemSlotPanel::ShouldShowDurability(c.item, c.durability), c.shown)
        << c.item->id << " " << c.durability;
    EXPECT_EQ(ItemSlotPanel::GetFilterLevel(c.item, c.durability), c.filter)
        << c.item->id << " " << c.durability;
  }

  // As drawn: a soup at 30 percent reads "30%" under a yellow filter.
  Put(0, "soup", 1, 3.0f);
  Put(1, "axe", 1, 24.0f);
  Settle();
  EXPECT_TRUE(cells_[0]->dura->enabled());
  EXPECT_EQ(cells_[0]->dura->text, "30%");
  EXPECT_TRUE(cells_[0]->filter->enabled());
  EXPECT_EQ(cells_[0]->filter->color, TheUI::Get()->filter_yellow);
  // 24 of 40 uses left.
  EXPECT_EQ(cells_[1]->dura->text, "60%");
  EXPECT_FALSE(cells_[1]->filter->enabled()) << "tools wear without a filter";
}

TEST_F(ItemSlotPanelTest, AStoragePanelClosesWhenThePlayerWalksAway) {
  StoragePanel* storage = nullptr;
  Build([&] {
    engine::GameObject* box =
        MakeRect("Storage", root_, glm::vec2(0.0f, 200.0f), glm::vec2(300, 80));
    storage = box->AddComponent<StoragePanel>();
    for (int i = 0; i < 4; ++i)
      MakeSlot<ItemSlot>("Cell" + std::to_string(i), box, glm::vec2(-105.0f + 70.0f * i, 0.0f));
    engine::GameObject* chest = engine::GameObject::Create("Chest");
    // ShowStorage is given this id and no object, so a chest carrying it has to exist for the
    // panel to measure the distance.
    chest->AddComponent<UniqueID>()->unique_id = "chest_1";
    chest->AddComponent<Selectable>()->use_range = 2.0f;
  });
  Frame();
  storage->ShowStorage(player_, "chest_1", 4);
  Seconds(0.3f);
  EXPECT_TRUE(storage->IsVisible());
  // An open storage panel counts as blocking, and closing it has to lift that again.
  EXPECT_TRUE(TheUI::Get()->IsBlockingPanelOpened());

  player_->transform().SetPosition(glm::vec3(2.3f, 0.0f, 0.0f));
  Seconds(0.3f);
  // The limit is 2 * 1.2 = 2.4 from the chest, between the 2.3 tried here and the 2.5 below.
  EXPECT_TRUE(storage->IsVisible()) << "within 1.2 times the use range";
  player_->transform().SetPosition(glm::vec3(2.5f, 0.0f, 0.0f));
  Seconds(0.3f);
  EXPECT_FALSE(storage->IsVisible());
  // Closing also lets go of the chest's id, so the panel no longer refers to any storage.
  EXPECT_EQ(storage->GetStorageUID(), "");
  EXPECT_FALSE(TheUI::Get()->IsBlockingPanelOpened());
}

} // namespace
} // namespace fk_test
