#include "inventory_slots.h"
#include "tests/game/player/farmyard_fixture.h"

#include "game/core/inventory_data.h"
#include "game/core/the_game.h"
#include "game/data/item_data.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fk_test {
namespace {

using namespace Furrowkin;

class InventoryDataTest : public FarmyardTest {
protected:
  InventoryData& Bag(int size = 4) {
    inv_ = Record().GetInventory(InventoryType::Storage, "box");
    inv_->size = size;
    return *inv_;
  }
  std::shared_ptr<InventoryData> inv_;
};

TEST_F(InventoryDataTest, AddStacksOnlyWhereTheWholeQuantityFits) {
  struct Case {
    const char* before_apples; // stacks of apples in slots 0, 1
    int add;
    int slot;
    const char* after;
  };
  // apple inventory_max is 10
  const std::vector<std::vector<int>> starts = {{5}, {6}, {5, 2}, {}, {10, 10, 10, 10}};
  const std::vector<Case> cases = {
      {"5", 5, 0, "apple:10 - - -"},
      {"6", 5, 1, "apple:6 apple:5 - -"},
      {"5 2", 5, 0, "apple:10 apple:2 - -"},
      {"", 25, 0, "apple:25 - - -"}, // more than a stack still fits an empty slot
      {"full", 1, -1, "apple:10 apple:10 apple:10 apple:10"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    InventoryData& inv = Bag();
    inv.RemoveAll();
    for (size_t s = 0; s < starts[i].size(); ++s)
      inv.AddItemAt("apple", static_cast<int>(s), starts[i][s], 0.0f, "u");
    EXPECT_EQ(inv.AddItem("apple", cases[i].add, 0.0f, "new"), cases[i].slot) << i;
    EXPECT_EQ(Slots(inv), cases[i].after) << i;
  }
  InventoryData& inv = Bag();
  EXPECT_EQ(inv.AddItem("", 1, 0.0f, "x"), -1);
  EXPECT_EQ(inv.AddItem("apple", 0, 0.0f, "x"), -1);
  // An unknown item stacks up to 999.
  inv.RemoveAll();
  EXPECT_EQ(inv.AddItem("mystery", 500, 0.0f, "a"), 0);
  EXPECT_EQ(inv.AddItem("mystery", 499, 0.0f, "b"), 0);
  EXPECT_EQ(inv.AddItem("mystery", 1, 0.0f, "c"), 1);
}

TEST_F(InventoryDataTest, AddAtMergesTheSameItemOnly) {
  InventoryData& inv = Bag();
  inv.AddItemAt("soup", 0, 1, 10.0f, "a");
  inv.AddItemAt("soup", 0, 3, 2.0f, "b");
  auto soup = inv.GetInventoryItem(0);
  EXPECT_EQ(soup->quantity, 4);
  EXPECT_FLOAT_EQ(soup->durability, 4.0f); // (1 x 10 + 3 x 2) / 4
  EXPECT_EQ(soup->uid, "b");               // the added stack names the merged one
  inv.AddItemAt("apple", 0, 1, 0.0f, "c");
  EXPECT_EQ(Slots(inv), "soup:4 - - -");
  inv.AddItemAt("apple", -1, 1, 0.0f, "c");
  inv.AddItemAt("apple", 1, 0, 0.0f, "c");
  EXPECT_EQ(Slots(inv), "soup:4 - - -");
}

TEST_F(InventoryDataTest, RemoveTakesFromStacksInOrder) {
  InventoryData& inv = Bag();
  inv.AddItemAt("apple", 0, 5, 0.0f, "a");
  inv.AddItemAt("pear", 1, 2, 0.0f, "p");
  inv.AddItemAt("apple", 2, 5, 0.0f, "b");
  inv.RemoveItem("apple", 7);
  EXPECT_EQ(Slots(inv), "- pear:2 apple:3 -");
  EXPECT_EQ(inv.GetInventoryItem(2)->uid, "b");
  inv.RemoveItem("apple", 50); // as many as there are
  EXPECT_EQ(Slots(inv), "- pear:2 - -");
  inv.RemoveItemAt(1, 1);
  EXPECT_EQ(inv.CountItem("pear"), 1);
  inv.RemoveItemAt(1, -1);
  inv.RemoveItem("pear", 0);
  EXPECT_EQ(inv.CountItem("pear"), 1);
}

TEST_F(InventoryDataTest, QueriesCountStacksAndGroups) {
  InventoryData& inv = Bag(3);
  const GroupData* fruit = engine::AssetDatabase::Get<GroupData>("groups/fruit");
  inv.AddItemAt("apple", 0, 4, 0.0f, "a");
  inv.AddItemAt("pear", 2, 3, 0.0f, "p");
  EXPECT_EQ(inv.CountItem("apple"), 4);
  EXPECT_TRUE(inv.HasItem("apple", 4));
  EXPECT_FALSE(inv.HasItem("apple", 5));
  EXPECT_EQ(inv.CountItemInGroup(fruit), 7);
  EXPECT_TRUE(inv.HasItemInGroup(fruit, 7));
  EXPECT_EQ(inv.GetFirstItemInGroup(fruit)->item_id, "apple");
  EXPECT_TRUE(inv.HasItemIn(0));
  EXPECT_FALSE(inv.HasItemIn(1));
  EXPECT_TRUE(inv.IsItemIn("pear", 2));
  EXPECT_EQ(inv.GetFirstEmptySlot(), 1);
  EXPECT_TRUE(inv.CanTakeItem("apple", 6));
  EXPECT_TRUE(inv.CanTakeItem("apple", 7)); // into the empty slot
  inv.AddItemAt("bowl", 1, 1, 0.0f, "b");
  EXPECT_FALSE(inv.HasEmptySlot());
  EXPECT_FALSE(inv.CanTakeItem("apple", 7));
  EXPECT_EQ(inv.GetItem(1), ItemData::Get("bowl"));
}

TEST_F(InventoryDataTest, TransferKeepsWholeStacksAndLeavesWhatDoesNotFit) {
  InventoryData& from = Bag(3);
  auto to = Record().GetInventory(InventoryType::Storage, "chest");
  to->size = 1;
  from.AddItemAt("apple", 0, 4, 0.0f, "a");
  from.AddItemAt("apple", 1, 8, 0.0f, "b");
  from.TransferTo(*to, "apple", 6);
  EXPECT_EQ(Slots(*to), "apple:6");
  EXPECT_EQ(Slots(from), "- apple:6 -");
  EXPECT_NE(from.GetInventoryItem(1)->uid, "");
  // The chest holds 10 at most: 4 more fit, the 5th apple stays behind.
  from.TransferTo(*to, "apple", 6);
  EXPECT_EQ(Slots(*to), "apple:6");
  from.TransferTo(*to, "apple", 4);
  EXPECT_EQ(Slots(*to), "apple:10");
  EXPECT_EQ(Slots(from), "- apple:2 -");
}

TEST_F(InventoryDataTest, TransferOfAWholeStackKeepsItsUidAndAPartGetsANewOne) {
  InventoryData& from = Bag(3);
  auto to = Record().GetInventory(InventoryType::Storage, "chest");
  from.AddItemAt("apple", 0, 4, 0.0f, "whole");
  from.AddItemAt("apple", 1, 8, 0.0f, "part");
  auto other = Record().GetInventory(InventoryType::Storage, "other");
  from.TransferTo(*other, "apple", 4);
  EXPECT_EQ(other->GetInventoryItem(0)->uid, "whole");
  from.TransferTo(*to, "apple", 3);
  EXPECT_NE(to->GetInventoryItem(0)->uid, "part");
  EXPECT_FALSE(to->GetInventoryItem(0)->uid.empty());
  EXPECT_EQ(from.GetInventoryItem(1)->uid, "part");
}

TEST_F(InventoryDataTest, SwapRemovesAnEmptySide) {
  InventoryData& inv = Bag();
  inv.AddItemAt("apple", 0, 2, 0.0f, "a");
  inv.SwapItemSlots(0, 3);
  EXPECT_EQ(Slots(inv), "- - - apple:2");
  EXPECT_FALSE(inv.items.ContainsKey(0));
  inv.AddItemAt("pear", 1, 1, 0.0f, "p");
  inv.SwapItemSlots(1, 3);
  EXPECT_EQ(Slots(inv), "- apple:2 - pear:1");
}

TEST_F(InventoryDataTest, EquipmentSlotsHoldOneItemEach) {
  auto equip = Record().GetEquipInventory(InventoryType::Equipment, 0);
  equip->EquipItem(EquipSlot::Head, "hat", 0.0f, "h");
  EXPECT_EQ(equip->GetEquippedWeapon(), nullptr);
  EXPECT_EQ(equip->GetEquippedWeaponSlot(), EquipSlot::None);
  equip->EquipItem(EquipSlot::Hand, "sword", 50.0f, "s");
  equip->EquipItem(EquipSlot::Hand, "axe", 40.0f, "x"); // replaces
  EXPECT_TRUE(equip->HasEquippedItem(EquipSlot::Hand));
  EXPECT_EQ(equip->GetEquippedItem(EquipSlot::Hand)->quantity, 1);
  EXPECT_EQ(equip->GetEquippedWeaponData(), ItemData::Get("axe"));
  EXPECT_EQ(equip->GetEquippedWeaponSlot(), EquipSlot::Hand);
  EXPECT_EQ(equip->GetEquippedItemData(EquipSlot::Head), ItemData::Get("hat"));
  equip->UnequipItem(EquipSlot::Hand);
  EXPECT_FALSE(equip->HasEquippedItem(EquipSlot::Hand));
}

TEST_F(InventoryDataTest, DurabilityWearsByKindAndSpentStacksLeaveTheirContainer) {
  auto equip = Record().GetEquipInventory(InventoryType::Equipment, 0);
  InventoryData& box = Bag();
  box.AddItemAt("soup", 0, 3, 1.0f, "soup"); // spoils anywhere
  box.AddItemAt("torch", 1, 1, 4.0f, "t1");  // burns only while held
  box.AddItemAt("sword", 2, 1, 50.0f, "s1"); // wears only by use
  equip->EquipItem(EquipSlot::Hand, "torch", 1.5f, "t2");
  equip->EquipItem(EquipSlot::Body, "watering_can", 0.0f, "can"); // used up already

  box.UpdateAllDurability(0.5f);
  equip->UpdateAllDurability(0.5f);
  EXPECT_FLOAT_EQ(box.GetInventoryItem(0)->durability, 0.5f);
  EXPECT_FLOAT_EQ(box.GetInventoryItem(1)->durability, 4.0f);
  EXPECT_FLOAT_EQ(box.GetInventoryItem(2)->durability, 50.0f);
  EXPECT_FLOAT_EQ(equip->GetEquippedItem(EquipSlot::Hand)->durability, 1.0f);
  // The spent watering can became an empty can in its own slot.
  EXPECT_EQ(equip->GetEquippedItem(EquipSlot::Body)->item_id, "empty_can");

  box.UpdateAllDurability(1.0f);
  equip->UpdateAllDurability(1.0f);
  // Three spoiled soups are three bowls, in the same slot, with a new uid.
  auto bowls = box.GetInventoryItem(0);
  ASSERT_NE(bowls, nullptr);
  EXPECT_EQ(bowls->item_id, "bowl");
  EXPECT_EQ(bowls->quantity, 3);
  EXPECT_NE(bowls->uid, "soup");
  // A burnt-out torch has no container: it is gone.
  EXPECT_FALSE(equip->HasEquippedItem(EquipSlot::Hand));
  EXPECT_EQ(Slots(box), "bowl:3 torch:1 sword:1 -");
}

TEST_F(InventoryDataTest, TheControllerAgesEveryInventoryOfTheRecord) {
  Bag().AddItemAt("soup", 0, 2, 1.0f, "soup");
  Record().GetInventory(InventoryType::Inventory, 0)->AddItemAt("soup", 4, 1, 5.0f, "s");
  TheGame* game = engine::GameObject::Create("Game")->AddComponent<TheGame>();
  game->UpdateDurability(2.0f);
  EXPECT_EQ(Bag().GetInventoryItem(0)->item_id, "bowl");
  EXPECT_FLOAT_EQ(
      Record().GetInventory(InventoryType::Inventory, 0)->GetInventoryItem(4)->durability, 3.0f);
}

} // namespace
} // namespace fk_test
