// The actions on items and on the player's own objects, run on real slots
// of item panels.

#include "game/crops/crop_fixture.h"

#include "engine/core/world.h"
#include "game/actions/action_fill.h"
#include "game/actions/action_gold_coin.h"
#include "game/actions/action_hoe.h"
#include "game/actions/action_repair.h"
#include "game/actions/action_sleep.h"
#include "game/actions/action_split.h"
#include "game/actions/action_take.h"
#include "game/core/the_game.h"
#include "game/player/player_character_hoe.h"
#include "game/ui/equip_panel.h"
#include "game/ui/equip_slot_ui.h"
#include "game/ui/item_slot.h"
#include "game/ui/item_slot_panel.h"
#include "game/world/destructible.h"

#include "tests/game/slot_panels.h"

#include <gtest/gtest.h>
#include <string>

namespace fk_crops {
namespace {

using namespace Furrowkin;

class ItemActionsTest : public CropTest {
protected:
  void SetUp() override {
    CropTest::SetUp();
    player_ = SpawnPlayer(glm::vec3(0, 0, 0));
    Main().RemoveAll();
  }
  InventoryData& Main() { return *player_->GetInventoryData(); }
  template <typename T> const T* Action(const std::string& name) {
    return Asset<T>("actions/" + name);
  }

  ItemSlot* InventorySlotAt(int index, int count = 4) {
    return fk_test::InventorySlotOf(player_, index, count);
  }
  ItemSlot* HandSlot() { return fk_test::HandSlotOf(player_); }

  PlayerCharacter* player_ = nullptr;
};

TEST_F(ItemActionsTest, SplittingMovesHalfRoundedDownIntoAnEmptySlotAndNeverLosesIt) {
  const ActionSplit* split = Action<ActionSplit>("split");
  ItemSlot* slot = InventorySlotAt(0);
  Main().AddItemAt("turnip", 0, 3, 7.0f, "turnips");
  ASSERT_TRUE(split->CanDoAction(player_, slot));
  split->DoAction(player_, slot);
  EXPECT_EQ(Main().GetInventoryItem(0)->quantity, 2);
  ASSERT_NE(Main().GetInventoryItem(1), nullptr);
  EXPECT_EQ(Main().GetInventoryItem(1)->quantity, 1);
  EXPECT_FLOAT_EQ(Main().GetInventoryItem(1)->durability, 7.0f);
  EXPECT_NE(Main().GetInventoryItem(1)->uid, "turnips");

  Main().RemoveAll();
  Main().AddItemAt("turnip", 0, 1, 0.0f, "one");
  EXPECT_FALSE(split->CanDoAction(player_, slot)) << "a stack of one";

  // A full inventory: not offered, and when run anyway nothing goes.
  for (int i = 0; i < Main().size; ++i) Main().AddItemAt("plank", i, 9, 0.0f, "p");
  Main().RemoveItemAt(0, 9);
  Main().AddItemAt("turnip", 0, 4, 0.0f, "four");
  EXPECT_FALSE(split->CanDoAction(player_, slot));
  split->DoAction(player_, slot);
  EXPECT_EQ(InventoryOf(player_)->CountItem(Item("turnip")), 4);
  EXPECT_EQ(Main().GetInventoryItem(0)->quantity, 4);
}

TEST_F(ItemActionsTest, CoinsGoIntoThePurseWholeStackAtOnce) {
  const ActionGoldCoin* coins = Action<ActionGoldCoin>("gold_coin");
  ItemSlot* slot = InventorySlotAt(2);
  Main().AddItemAt("bean", 2, 7, 0.0f, "coins");
  coins->DoSelectAction(player_, slot);
  EXPECT_EQ(player_->Data()->gold, 7);
  EXPECT_FALSE(Main().HasItemIn(2));
}

TEST_F(ItemActionsTest, AnEmptyCanIsFilledOnlyAtAWaterSource) {
  const ActionFill* fill = Action<ActionFill>("fill");
  ItemSlot* slot = InventorySlotAt(1);
  Main().AddItemAt("empty_can", 1, 1, 0.0f, "can");
  engine::GameObject* well = engine::GameObject::Create("Well");
  Selectable* source = well->AddComponent<Selectable>();
  fill->DoAction(player_, slot, source);
  EXPECT_EQ(Main().GetInventoryItem(1)->item_id, "empty_can") << "not a water source";
  source->AddGroup(Asset<GroupData>("groups/water"));
  ASSERT_TRUE(fill->CanDoAction(player_, slot, source));
  fill->DoAction(player_, slot, source);
  EXPECT_EQ(InventoryOf(player_)->CountItem(Item("empty_can")), 0);
  EXPECT_EQ(InventoryOf(player_)->CountItem(Item("can")), 1);
}

TEST_F(ItemActionsTest, TheHoeOfTheEquipmentPanelWearsOnlyWhenItHoes) {
  const ActionHoe* till = Action<ActionHoe>("hoe");
  ItemSlot* hand = HandSlot();
  Equip(player_, "hoe");
  EXPECT_TRUE(till->CanDoAction(player_, hand));
  EXPECT_FALSE(till->CanDoAction(player_, InventorySlotAt(0))) << "only from the equipment panel";

  auto durability = [this] {
    return player_->GetEquipData()->GetEquippedItem(EquipSlot::Hand)->durability;
  };
  player_->TriggerBusy(1.0f);
  till->DoAction(player_, hand);
  EXPECT_FLOAT_EQ(durability(), 10.0f) << "busy: no hoeing, no wear";
  Frames(70);
  till->DoAction(player_, hand);
  EXPECT_FLOAT_EQ(durability(), 9.0f);
  Frames(55);
  EXPECT_EQ(Construction::GetAllOf(ConstructionData::Get("tilled")).size(), 1u);
}

TEST_F(ItemActionsTest, TakingAFenceGivesItsKitWithTheStoredDurabilityOrAFullOne) {
  const ActionTake* take = Action<ActionTake>("take");
  struct Case {
    float stored;
    float expected;
  };
  for (const Case& c : {Case{12.0f, 12.0f}, Case{0.0f, 40.0f}}) {
    Main().RemoveAll();
    Construction* fence = Construction::Create(ConstructionData::Get("fence"), glm::vec3(2, 0, 0));
    Frame();
    const std::string uid = fence->GetUID();
    fence->SaveData()->durability = c.stored;
    take->DoAction(player_, fence->GetSelectable());
    Frame();
    std::shared_ptr<InventoryItemData> kit = Main().GetInventoryItem(0);
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->item_id, "fence_kit");
    EXPECT_FLOAT_EQ(kit->durability, c.expected);
    EXPECT_EQ(kit->uid, uid) << "the kit is the same fence";
    EXPECT_EQ(Record().GetConstructed(uid), nullptr);
    EXPECT_EQ(Construction::GetByUID(uid), nullptr);
  }
}

TEST_F(ItemActionsTest, RepairedHitPointsAreStoredAndSurviveAReload) {
  const ActionRepair* repair = Action<ActionRepair>("repair");
  Construction* fence = Construction::Create(ConstructionData::Get("fence"), glm::vec3(1, 0, 0));
  Frame();
  const std::string uid = fence->GetUID();
  Destructible* hp = fence->GetDestructible();
  hp->TakeDamage(30);
  ASSERT_EQ(hp->hp, 20);
  ItemSlot* kit = InventorySlotAt(0);
  Main().AddItemAt("hoe", 0, 1, 10.0f, "kit");
  ASSERT_TRUE(repair->CanDoAction(player_, kit, fence->GetSelectable()));
  repair->DoAction(player_, kit, fence->GetSelectable());
  Frames(40);
  EXPECT_EQ(hp->hp, 50);
  EXPECT_FLOAT_EQ(Main().GetInventoryItem(0)->durability, 9.0f) << "the kit wears";

  SaveAndReload();
  Construction* again = Construction::GetByUID(uid);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetDestructible()->hp, 50);
}

TEST_F(ItemActionsTest, NappingRunsTheClockFasterOnlyInABed) {
  const ActionSleep* nap = Action<ActionSleep>("sleep");
  Construction* fence = Construction::Create(ConstructionData::Get("fence"), glm::vec3(1, 0, 0));
  Frame();
  engine::GameObject* post = engine::GameObject::Create("Post");
  Selectable* not_a_bed = post->AddComponent<Selectable>();
  nap->DoAction(player_, not_a_bed);
  EXPECT_FALSE(player_->IsSleeping());
  nap->DoAction(player_, fence->GetSelectable());
  EXPECT_TRUE(player_->IsSleeping());
  EXPECT_FLOAT_EQ(TheGame::Get()->speed_multiplier, 6.0f);
}

} // namespace
} // namespace fk_crops
