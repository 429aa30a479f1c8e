#include "farmyard_fixture.h"
#include "tests/game/core/inventory_slots.h"

#include "game/core/inventory_slot.h"
#include "game/core/player_character_data.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_inventory.h"
#include "game/world/equip_attach.h"
#include "game/world/equip_item.h"
#include "game/world/item.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fk_test {
namespace {

using namespace Furrowkin;

// Main() and Equip() ask the component anew on each call and dereference the result unchecked, so
// they work only while the character spawned in SetUp exists. A test that restarts the scene has
// to go through its new character instead.
class PlayerInventoryTest : public FarmyardTest {
protected:
  void SetUp() override {
    // The base fixture comes first, then the yard, then the player, whose game object supplies the
    // component.
    FarmyardTest::SetUp();
    StartYard();
    player_ = SpawnPlayer();
    inv_ = player_->gameObject().GetComponent<PlayerCharacterInventory>();
  }
  InventoryData& Main() { return *inv_->GetInventoryData(); }
  InventoryData& Equip() { return *inv_->GetEquipData(); }
  const ItemData* Item(const char* id) { return ItemData::Get(id); }

  PlayerCharacter* player_ = nullptr;
  PlayerCharacterInventory* inv_ = nullptr;
};

TEST_F(PlayerInventoryTest, ANewPlayerGetsTheStartingItemsExactlyOnce) {
  EXPECT_EQ(Slots(Main()), "sword:1 apple:1 - -");
  EXPECT_EQ(Main().size, 4);
  EXPECT_EQ(Equip().size, 99);
  EXPECT_FLOAT_EQ(Main().GetInventoryItem(0)->durability, 50.0f);
  // Each starting stack gets a uid of its own, even though nobody passed one in.
  EXPECT_FALSE(Main().GetInventoryItem(0)->uid.empty());
  // The scene again (as after a door or a new day): nothing more is given.
  StartYard();
  PlayerCharacter* again = SpawnPlayer();
  EXPECT_EQ(Slots(*again->GetInventoryData()), "sword:1 apple:1 - -");
}

TEST_F(PlayerInventoryTest, StartingItemsAreGivenEvenWhenAPanelLooksBeforeTheFirstFrame) {
  // A second player: created, then a panel shows its inventory (which makes
  // the record) before the character's first frame.
  Wake(CreatePlayer(glm::vec3(3, 0, 0), 1));
  // The lookup does two jobs: it makes the record, as a panel would, and proves that it is still
  // empty. Whether to give starting items therefore cannot depend on the record being absent.
  ASSERT_TRUE(InventoryData::Get(InventoryType::Inventory, 1)->items.Empty());
  Frame();
  EXPECT_EQ(Slots(*InventoryData::Get(InventoryType::Inventory, 1)), "sword:1 apple:1 - -");
}

TEST_F(PlayerInventoryTest, ABrandNewGameGivesThemEvenWhenAPanelLookedBeforeTheCharacterWoke) {
  // Ends the world SetUp built, so player_ and inv_ must not be used from here on. The record has
  // to be asked for after NewGame and before CreatePlayer, or the case under test does not arise.
  engine::World::Get().Reset();
  Furrowkin::PlayerData::NewGame("farmyard");
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("yard"));
  InventoryData::Get(InventoryType::Inventory, 0); // the HUD woke first
  PlayerCharacter* player = CreatePlayer(glm::vec3(0.0f), 0);
  Wake(player);
  Frame();
  EXPECT_EQ(Slots(*player->GetInventoryData()), "sword:1 apple:1 - -");
}

TEST_F(PlayerInventoryTest, EquippingFromAStackKeepsTheRestAndSwapsOnlySinglePieces) {
  Main().RemoveAll();
  Main().AddItemAt("sword", 0, 3, 50.0f, "swords");
  // One of the three swords moves to the hand and two stay. The piece in hand keeps the stack's
  // uid.
  inv_->EquipItem(0);
  EXPECT_EQ(Slots(Main()), "sword:2 - - -");
  EXPECT_EQ(Equip().GetEquippedItem(EquipSlot::Hand)->uid, "swords");
  // A second sword over the equipped one from a stack of two: no room for the swap.
  inv_->EquipItem(0);
  EXPECT_EQ(Slots(Main()), "sword:2 - - -");
  // A single axe swaps with the sword in hand.
  Main().AddItemAt("axe", 1, 1, 40.0f, "axe");
  // Wears the equipped sword from 50 to 40, so that the check after the swap shows the durability
  // travelling back with it.
  Equip().AddItemDurability(static_cast<int>(EquipSlot::Hand), -10.0f);
  inv_->EquipItem(1);
  EXPECT_EQ(Equip().GetEquippedItem(EquipSlot::Hand)->item_id, "axe");
  // The sword lands in slot 1, which the axe has just left, and does not join the two swords in
  // slot 0.
  EXPECT_EQ(Slots(Main()), "sword:2 sword:1 - -");
  EXPECT_FLOAT_EQ(Main().GetInventoryItem(1)->durability, 40.0f);
  // Something that is not equipment goes nowhere.
  Main().AddItemAt("apple", 2, 1, 0.0f, "a");
  inv_->EquipItem(2);
  EXPECT_FALSE(Equip().HasEquippedItem(EquipSlot::None));
}

TEST_F(PlayerInventoryTest, UnequippingNeedsRoomInTheInventoryOrTheBag) {
  Main().RemoveAll();
  Equip().EquipItem(EquipSlot::Hand, "sword", 30.0f, "s");
  // Fills all four slots with stacks of 20 stones, which leaves no place for the sword.
  for (int slot = 0; slot < 4; ++slot) Main().AddItemAt("stone", slot, 20, 0.0f, "st");
  inv_->UnequipItem(EquipSlot::Hand);
  EXPECT_TRUE(Equip().HasEquippedItem(EquipSlot::Hand)); // nowhere to go: stays
  // With a bag, the sword goes into the bag.
  Equip().EquipItem(EquipSlot::Backpack, "bag", 0.0f, "bag1");
  ASSERT_NE(inv_->GetBagData(), nullptr);
  // Sets the bag's size so that it has room for the sword and prints as four slots.
  inv_->GetBagData()->size = 4;
  inv_->UnequipItem(EquipSlot::Hand);
  EXPECT_FALSE(Equip().HasEquippedItem(EquipSlot::Hand));
  EXPECT_EQ(Slots(*inv_->GetBagData()), "sword:1 - - -");
  EXPECT_FLOAT_EQ(inv_->GetBagData()->GetInventoryItem(0)->durability, 30.0f);
  // A bag never goes into a bag.
  inv_->UnequipItem(EquipSlot::Backpack);
  // The main inventory is still full of stone, and the only other room is inside the bag itself.
  EXPECT_TRUE(Equip().HasEquippedItem(EquipSlot::Backpack));
}

TEST_F(PlayerInventoryTest, TheLargestEquippedBagTakesWhatTheMainInventoryCannot) {
  Equip().EquipItem(EquipSlot::Backpack, "bag", 0.0f, "small");
  Equip().EquipItem(EquipSlot::Accessory, "big_bag", 0.0f, "big");
  Equip().EquipItem(EquipSlot::Body, "big_bag", 0.0f, ""); // no uid: no inventory of its own
  EXPECT_EQ(inv_->GetBestEquippedBag()->uid, "big");
  // Three bags are worn but only two count, because a bag's contents are kept under its uid.
  EXPECT_EQ(inv_->GetAllEquippedBags().size(), 2u);
  for (int slot = 0; slot < 4; ++slot) Main().AddItemAt("stone", slot, 20, 0.0f, "st");
  inv_->GainItem(Item("wood"), 5);
  EXPECT_EQ(inv_->GetBagData()->uid, "big");
  EXPECT_EQ(inv_->GetBagData()->CountItem("wood"), 5);
  // The component's count includes the equipped bags: the main inventory holds no wood, yet the
  // answer is 5.
  EXPECT_EQ(inv_->CountItem(Item("wood")), 5);
  // Stacks of 20 stones are at their limit, so even one more stone is sent to the bag.
  EXPECT_EQ(inv_->GetValidInventory(Item("stone"), 1), inv_->GetBagData());
}

TEST_F(PlayerInventoryTest, GainingIntoAFullInventoryDropsOnePileAtTheFeet) {
  Main().RemoveAll();
  for (int slot = 0; slot < 4; ++slot) Main().AddItemAt("stone", slot, 20, 0.0f, "st");
  inv_->GainItem(Item("wood"), 20);
  std::vector<Furrowkin::Item*> piles = Furrowkin::Item::GetAllOf(Item("wood"));
  ASSERT_EQ(piles.size(), 1u);
  // All 20 pieces lie in a single pile, which also has a save record.
  EXPECT_EQ(piles[0]->quantity, 20);
  EXPECT_LT(glm::distance(piles[0]->transform().Position(), player_->GetPosition()), 0.01f);
  EXPECT_NE(piles[0]->SaveData(), nullptr);
  // Something that cannot lie on the ground leaves no record and is not lost:
  // it joins its own stack past the limit.
  Main().RemoveItemAt(3, 20);
  Main().AddItemAt("plank", 3, 20, 0.0f, "p");
  const int dropped = Record().dropped_items.Count();
  inv_->GainItem(Item("plank"), 5);
  EXPECT_EQ(Record().dropped_items.Count(), dropped);
  EXPECT_EQ(Main().CountItem("plank"), 25);
}

TEST_F(PlayerInventoryTest, GainingIntoTheEquipmentEquipsTheItem) {
  inv_->GainItem(&Equip(), Item("hat"), 3);
  // An equipment slot holds a single piece, so gaining 3 hats leaves a quantity of 1 on the head.
  EXPECT_EQ(Equip().GetEquippedItem(EquipSlot::Head)->quantity, 1);
}

TEST_F(PlayerInventoryTest, EatingFeedsLeavesTheBowlAndStartsTheBonus) {
  Main().RemoveAll();
  Main().AddItemAt("soup", 0, 2, 10.0f, "soup");
  auto* attributes = player_->gameObject().GetComponent<PlayerCharacterAttribute>();
  attributes->SetAttribute(AttributeType::Hunger, 10.0f);
  attributes->SetAttribute(AttributeType::Health, 50.0f);
  inv_->EatItem(0);
  // One of two soups is eaten, so its slot stays taken and the bowl goes to the first empty slot.
  // The meal adds 30 hunger (10 to 40) and 10 health (50 to 60).
  EXPECT_EQ(Slots(Main()), "soup:1 bowl:1 - -");
  EXPECT_NEAR(attributes->GetAttributeValue(AttributeType::Hunger), 40.0f, 0.1f);
  EXPECT_NEAR(attributes->GetAttributeValue(AttributeType::Health), 60.0f, 0.1f);
  EXPECT_FLOAT_EQ(player_->Data()->GetTotalTimedBonus(BonusType::HealthUp), 4.0f);
  // Neither a bowl nor an empty slot can be eaten.
  inv_->EatItem(1);
  inv_->EatItem(3);
  EXPECT_EQ(Slots(Main()), "soup:1 bowl:1 - -");
}

TEST_F(PlayerInventoryTest, DroppingLaysTheStackDownWithItsIdentity) {
  Main().RemoveAll();
  Main().AddItemAt("soup", 0, 3, 4.5f, "pot");
  inv_->DropItem(0);
  EXPECT_FALSE(Main().HasItemIn(0));
  // The pile is found under the uid of the stack it came from, so dropping keeps the identity and
  // does not issue a new one.
  Furrowkin::Item* pile = Furrowkin::Item::GetByUID("pot");
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(pile->quantity, 3);
  EXPECT_FLOAT_EQ(pile->SaveData()->durability, 4.5f);
  // A stack that cannot lie on the ground stays where it is.
  Main().AddItemAt("plank", 1, 5, 0.0f, "p");
  inv_->DropItem(1);
  EXPECT_EQ(Main().CountItem("plank"), 5);
}

TEST_F(PlayerInventoryTest, UsingUpTakesFromMainThenEquipmentAndLeavesContainers) {
  Main().RemoveAll();
  Main().AddItemAt("soup", 0, 1, 10.0f, "s1");
  Equip().EquipItem(EquipSlot::Hand, "watering_can", 3.0f, "can");
  inv_->UseItem(Item("soup"), 1);
  // The last soup frees slot 0, and the bowl takes its place.
  EXPECT_EQ(Slots(Main()), "bowl:1 - - -");
  // Nothing in the main inventory matches, so the can in hand is used. Using counts whole pieces,
  // not durability: a can with 3 left still turns into an empty one, in the same equipment slot.
  inv_->UseItem(Item("watering_can"), 1);
  EXPECT_EQ(Equip().GetEquippedItem(EquipSlot::Hand)->item_id, "empty_can");
  // By group, across stacks.
  Main().AddItemAt("apple", 1, 2, 0.0f, "a");
  Main().AddItemAt("pear", 2, 2, 0.0f, "p");
  inv_->UseItemInGroup(Asset<GroupData>("groups/fruit"), 3);
  // Three fruits are taken in slot order: both apples, then one of the two pears.
  EXPECT_EQ(Slots(Main()), "bowl:1 - pear:1 -");
  // The watering action empties a can in hand this way too.
  Equip().EquipItem(EquipSlot::Hand, "watering_can", 1.0f, "can2");
  inv_->RemoveEquipItem(EquipSlot::Hand);
  EXPECT_EQ(Equip().GetEquippedItem(EquipSlot::Hand)->item_id, "empty_can");
}

TEST_F(PlayerInventoryTest, DragAndDropBetweenSlots) {
  auto box = Record().GetInventory(InventoryType::Storage, "box");
  // Four slots, to match the expected texts below.
  box->size = 4;
  // One drag from slot `from` of the main inventory to slot `to` of the box. The numbers pin the
  // rules: 3 + 4 apples merge into 7, while 6 + 6 = 12 is over the stack limit and moves nothing.
  // With limit_one, two different stacks swap only as singles, yet a whole stack may still enter
  // an empty slot.
  struct Case {
    const char* name;
    std::vector<const char*> main_stacks; // "id:q" at slots 0..
    std::vector<const char*> box_stacks;
    int from, to;
    bool limit_one;
    const char* main_after;
    const char* box_after;
  };
  const std::vector<Case> cases = {
      {"combines", {"apple:3"}, {"apple:4"}, 0, 0, false, "- - - -", "apple:7 - - -"},
      {"too many to combine: nothing",
       {"apple:6"},
       {"apple:6"},
       0,
       0,
       false,
       "apple:6 - - -",
       "apple:6 - - -"},
      {"swaps", {"apple:3"}, {"pear:2"}, 0, 0, false, "pear:2 - - -", "apple:3 - - -"},
      {"into an empty slot", {"apple:3"}, {}, 0, 2, true, "- - - -", "- - apple:3 -"},
      {"one-item panel keeps stacks apart",
       {"apple:3"},
       {"pear:2"},
       0,
       0,
       true,
       "apple:3 - - -",
       "pear:2 - - -"},
      {"one-item panel swaps singles",
       {"apple:1"},
       {"pear:1"},
       0,
       0,
       true,
       "pear:1 - - -",
       "apple:1 - - -"},
  };
  for (const Case& c : cases) {
    Main().RemoveAll();
    box->RemoveAll();
    // Splits "apple:3" at the colon into the id "apple" and the quantity 3, and uses the list
    // position as both slot and uid. Each text needs its colon and number, otherwise std::stoi
    // throws.
    auto fill = [](InventoryData& inv, const std::vector<const char*>& stacks) {
      for (size_t i = 0; i < stacks.size(); ++i) {
        std::string s = stacks[i];
        size_t colon = s.find(':');
        std::string uid = std::to_string(i);
        inv.AddItemAt(s.substr(0, colon), static_cast<int>(i), std::stoi(s.substr(colon + 1)), 0.0f,
                      uid);
      }
    };
    fill(Main(), c.main_stacks);
    fill(*box, c.box_stacks);
    inv_->MoveItem(InventorySlot(inv_->GetInventoryData(), c.from), InventorySlot(box, c.to),
                   c.limit_one);
    EXPECT_EQ(Slots(Main()), c.main_after) << c.name;
    EXPECT_EQ(Slots(*box), c.box_after) << c.name;
  }
}

TEST_F(PlayerInventoryTest, DragAndDropWithTheEquipmentAndBags) {
  Main().RemoveAll();
  Main().AddItemAt("sword", 0, 1, 50.0f, "s");
  auto equip = inv_->GetEquipData();
  inv_->MoveItem(InventorySlot(inv_->GetInventoryData(), 0), InventorySlot(equip, 0), false);
  EXPECT_TRUE(Equip().HasEquippedItem(EquipSlot::Hand));
  // Equipment slots are addressed by the EquipSlot value. Taken off by dragging, the sword goes to
  // the slot it was dropped on, 3, and not to the first free one.
  inv_->MoveItem(InventorySlot(equip, static_cast<int>(EquipSlot::Hand)),
                 InventorySlot(inv_->GetInventoryData(), 3), false);
  EXPECT_EQ(Slots(Main()), "- - - sword:1");
  // A bag dragged into a bag inventory stays out.
  Main().AddItemAt("bag", 0, 1, 0.0f, "inner");
  Equip().EquipItem(EquipSlot::Backpack, "big_bag", 0.0f, "outer");
  inv_->MoveItem(InventorySlot(inv_->GetInventoryData(), 0), InventorySlot(inv_->GetBagData(), 0),
                 false);
  // Both sides are checked: the refused bag is neither moved nor lost.
  EXPECT_TRUE(Main().IsItemIn("bag", 0));
  EXPECT_FALSE(inv_->GetBagData()->HasItemIn(0));
}

TEST_F(PlayerInventoryTest, TakingAWorldItemTakesAMomentAndRemovesItsRecord) {
  Main().RemoveAll();
  Furrowkin::Item* apple = Furrowkin::Item::Create(Item("apple"), glm::vec3(0.5f, 0, 0), 3);
  // Copied before the take, because the item no longer exists once it has been picked up.
  const std::string uid = apple->GetUID();
  inv_->TakeItem(apple);
  EXPECT_TRUE(player_->IsBusy());
  // TakeItem only starts the action; the apples arrive while the frames below run, and the stack
  // keeps the pile's uid.
  EXPECT_EQ(Main().CountItem("apple"), 0);
  Frames(30); // 0.5 s
  EXPECT_EQ(Main().CountItem("apple"), 3);
  EXPECT_EQ(Main().GetInventoryItem(0)->uid, uid);
  EXPECT_EQ(Record().GetDroppedItem(uid), nullptr);
  EXPECT_EQ(Furrowkin::Item::GetByUID(uid), nullptr);
  // A scene-placed item taken is remembered as removed.
  Furrowkin::Item* placed = Find("Apple")->GetComponent<Furrowkin::Item>();
  // Unlike TakeItem, this finishes within the call, so no frames are needed before the checks: 3 +
  // 1 = 4 apples.
  inv_->AutoTakeItem(placed);
  EXPECT_EQ(Main().CountItem("apple"), 4);
  EXPECT_TRUE(Record().IsObjectRemoved("yard_apple"));
}

TEST_F(PlayerInventoryTest, GoldCoinsCreditThePlayerWhoTookThem) {
  Main().RemoveAll();
  PlayerCharacter* other = SpawnPlayer(glm::vec3(4.0f, 0.0f, 0.0f), 1);
  Furrowkin::Item* coins = Furrowkin::Item::Create(Item("coin"), glm::vec3(4.0f, 0, 0), 12);
  // The other player stands on the coins; this one takes them.
  inv_->AutoTakeItem(coins);
  // The coins' quantity becomes gold on the taker's record and never fills a slot. Where the other
  // player stands makes no difference.
  EXPECT_EQ(player_->Data()->gold, 12);
  EXPECT_EQ(other->Data()->gold, 0);
  EXPECT_EQ(Main().CountItem("coin"), 0);
}

TEST_F(PlayerInventoryTest, EquippedItemsShowTheirModelAtTheirAttachment) {
  // The yard's player has a single attachment, for the right hand; asking for other slots gives
  // null.
  ASSERT_EQ(inv_->equip_attachments.size(), 1u);
  EXPECT_EQ(inv_->GetEquipAttachment(EquipSlot::Hand, EquipSide::Right),
            inv_->equip_attachments[0].Get());
  EXPECT_EQ(inv_->GetEquipAttachment(EquipSlot::None, EquipSide::Default), nullptr);
  EXPECT_EQ(inv_->GetEquipAttachment(EquipSlot::Head, EquipSide::Default), nullptr);
  Equip().EquipItem(EquipSlot::Hand, "torch", 4.0f, "t");
  Frame();
  Furrowkin::EquipItem* mesh = inv_->GetEquippedItemMesh(EquipSlot::Hand);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->target.Get(), inv_->equip_attachments[0].Get());
  // The handle can be asked whether the model still exists after it is destroyed, which the raw
  // pointer cannot.
  engine::Handle<Furrowkin::EquipItem> shown(mesh);
  Equip().UnequipItem(EquipSlot::Hand);
  Frames(2);
  EXPECT_FALSE(shown.Get());
  // The component must also drop its own entry for the model, not just destroy it.
  EXPECT_TRUE(inv_->equipped_items.empty());
}

} // namespace
} // namespace fk_test
