// Collecting an animal's product: by hand, or into an empty container held
// in a slot of the player's inventory (the bucket under the cow); and an
// animal set down from an item of the inventory.

#include "game/creatures/creature_fixture.h"

#include "engine/core/world.h"
#include "game/actions/action_collect_product.h"
#include "game/actions/action_collect_product_fill.h"
#include "game/creatures/animal_livestock.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_craft.h"
#include "game/ui/item_slot.h"
#include "game/ui/item_slot_panel.h"
#include "game/world/buildable.h"
#include "game/world/selectable.h"

#include <gtest/gtest.h>
#include <string>

namespace fk_creatures {
namespace {

using namespace Furrowkin;

class CollectProductTest : public CreatureTest {
protected:
  void SetUp() override {
    CreatureTest::SetUp();
    engine::GameObject* object = Place("templates/player", glm::vec3(0, 0, 0));
    player_ = object->GetComponent<PlayerCharacter>();
    player_->player_id = 0;
    Frame(kStep);
    player_->Data()->SetAttributeValue(AttributeType::Energy, 100.0f, 100.0f); // enough to build
    Main().RemoveAll();
    Character* character = Character::Create(Kind("milker"), glm::vec3(1.2f, 0, 0));
    Frame(kStep);
    milker_ = character->gameObject().GetComponent<AnimalLivestock>();
  }
  InventoryData& Main() { return *player_->GetInventoryData(); }
  int Count(const std::string& id) { return Main().CountItem(id); }
  Selectable* Target() { return milker_->gameObject().GetComponent<Selectable>(); }
  void Produce(int n) { Record().SetCustomInt(milker_->GetSubUID("product"), n); }
  // A panel of four slots showing the player's main inventory.
  ItemSlot* SlotAt(int index) {
    engine::World::Get().BeginBatch();
    engine::GameObject* panel = engine::GameObject::Create("Inventory panel");
    auto* slots = panel->AddComponent<ItemSlotPanel>();
    for (int i = 0; i < 4; ++i)
      engine::GameObject::Create("Slot", &panel->transform())->AddComponent<ItemSlot>();
    engine::World::Get().EndBatch();
    slots->SetPlayer(player_);
    slots->SetInventory(InventoryType::Inventory, Main().uid, Main().size);
    return dynamic_cast<ItemSlot*>(slots->GetSlotByIndex(index));
  }

  PlayerCharacter* player_ = nullptr;
  AnimalLivestock* milker_ = nullptr;
};

TEST_F(CollectProductTest, ByHandOneProductComesAfterHalfASecondAndOnlyWhenOneWaits) {
  auto* collect = Asset<ActionCollectProduct>("actions/collect");
  ASSERT_NE(collect, nullptr);
  EXPECT_FALSE(collect->CanDoAction(player_, Target()));
  Produce(2);
  ASSERT_TRUE(collect->CanDoAction(player_, Target()));
  collect->DoAction(player_, Target());
  EXPECT_TRUE(player_->IsBusy());
  Run(0.3f);
  EXPECT_EQ(Count("milk"), 0) << "busy for half a second first";
  Run(0.4f);
  EXPECT_EQ(Count("milk"), 1);
  EXPECT_EQ(milker_->GetProductCount(), 1);
}

TEST_F(CollectProductTest, IntoAContainerTheEmptyOneIsUsedUpAndNothingComesWithoutIt) {
  auto* milk = Asset<ActionCollectProductFill>("actions/milk");
  ASSERT_NE(milk, nullptr);
  Main().AddItemAt("pail", 1, 2, 0.0f, "pails");
  ItemSlot* slot = SlotAt(1);
  EXPECT_FALSE(milk->CanDoAction(player_, slot, Target())) << "nothing waits yet";
  Produce(1);
  ASSERT_TRUE(milk->CanDoAction(player_, slot, Target()));
  EXPECT_EQ(ItemData::Get("pail")->FindMergeAction(
                [this](const GroupData* group) { return Target()->HasGroup(group); }),
            milk)
      << "the pail finds its merge on the animal";
  milk->DoAction(player_, slot, Target());
  Run(0.7f);
  EXPECT_EQ(Count("pail"), 1);
  EXPECT_EQ(Count("milk"), 1);
  EXPECT_FALSE(milker_->HasProduct());

  // The pail taken out of the slot while milking: no milk from nothing.
  Produce(1);
  milk->DoAction(player_, slot, Target());
  Main().RemoveItemAt(1, 1);
  Run(0.7f);
  EXPECT_EQ(Count("milk"), 1);
  EXPECT_EQ(milker_->GetProductCount(), 1);
}

TEST_F(CollectProductTest, AnAnimalSetDownFromAnItemIsRecordedAndAtHomeThere) {
  Main().AddItemAt("youngling_item", 0, 1, 0.0f, "young");
  auto* craft = player_->gameObject().GetComponent<PlayerCharacterCraft>();
  craft->BuildItemBuildMode(player_->GetInventoryData(), 0);
  ASSERT_TRUE(craft->IsBuildMode());
  Buildable* ghost = craft->GetCurrentBuildable();
  ASSERT_NE(ghost, nullptr);
  Character* preview = ghost->gameObject().GetComponent<Character>();
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(preview->HasUID()) << "a preview is not recorded";
  Run(0.7f);
  craft->StartCraftBuilding(glm::vec3(-3, 0, 2));
  EXPECT_FALSE(craft->IsBuildMode());
  EXPECT_EQ(Count("youngling_item"), 0);
  ASSERT_TRUE(preview->HasUID());
  std::shared_ptr<TrainedCharacterData> saved = Record().GetCharacter(preview->GetUID());
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->character_id, "youngling");
  auto* young = preview->gameObject().GetComponent<AnimalLivestock>();
  EXPECT_LT(glm::distance(young->start_pos, glm::vec3(-3, 0, 2)), 0.3f);
  EXPECT_GT(Record().GetCustomFloat(young->GetSubUID("eat_time")), 0.0f) << "its marks start now";
}

} // namespace
} // namespace fk_creatures
