// The actions that work on crops and soil: watering, harvesting, cutting
// back.

#include "game/crops/crop_fixture.h"

#include "game/actions/action_cut_plant.h"
#include "game/actions/action_harvest.h"
#include "game/actions/action_water_plant.h"

#include <gtest/gtest.h>
#include <string>

namespace fk_crops {
namespace {

using namespace Furrowkin;

class CropActionsTest : public CropTest {
protected:
  void SetUp() override {
    CropTest::SetUp();
    player_ = SpawnPlayer(glm::vec3(0, 0, 0));
  }
  template <typename T> const T* Action(const std::string& name) {
    return Asset<T>("actions/" + name);
  }
  std::shared_ptr<InventoryItemData> Hand() {
    return player_->GetEquipData()->GetEquippedItem(EquipSlot::Hand);
  }

  PlayerCharacter* player_ = nullptr;
};

TEST_F(CropActionsTest, WateringNeedsAToolInHandAndSpendsAUseAtOnceButWatersAfterTheSecond) {
  const ActionWaterPlant* water = Action<ActionWaterPlant>("water");
  Soil* soil = Till(glm::vec3(1, 0, 0));
  Plant* plant = Sow("turnip_plant", glm::vec3(1, 0, 0));
  EXPECT_FALSE(water->CanDoAction(player_, plant->GetSelectable())) << "nothing in hand";

  Equip(player_, "can");
  ASSERT_TRUE(water->CanDoAction(player_, plant->GetSelectable()));
  water->DoAction(player_, plant->GetSelectable());
  EXPECT_FLOAT_EQ(Hand()->durability, 4.0f);
  EXPECT_FALSE(plant->HasWater());
  Frames(65);
  EXPECT_TRUE(plant->HasWater());
  EXPECT_TRUE(soil->IsWatered());
  EXPECT_FLOAT_EQ(Energy(player_), 99.0f);
}

TEST_F(CropActionsTest, ABusyCharacterSpendsNothingOnWatering) {
  const ActionWaterPlant* water = Action<ActionWaterPlant>("water");
  Soil* soil = Till(glm::vec3(1, 0, 0));
  Equip(player_, "can");
  player_->TriggerBusy(2.0f);
  water->DoAction(player_, soil->gameObject().GetComponent<Selectable>());
  EXPECT_FLOAT_EQ(Hand()->durability, 5.0f);
  Frames(130);
  EXPECT_FALSE(soil->IsWatered());
}

TEST_F(CropActionsTest, ASingleUseContainerLeavesItsEmptyOneInTheHandAtOnce) {
  const ActionWaterPlant* water = Action<ActionWaterPlant>("water");
  Soil* soil = Till(glm::vec3(1, 0, 0));
  Equip(player_, "bucket");
  water->DoAction(player_, soil->gameObject().GetComponent<Selectable>());
  EXPECT_EQ(Hand()->item_id, "empty_bucket");
  Frames(65);
  EXPECT_TRUE(soil->IsWatered());
}

TEST_F(CropActionsTest, HarvestIsOfferedOnlyForAFruitAndGivesItAfterHalfASecond) {
  const ActionHarvest* harvest = Action<ActionHarvest>("harvest");
  Plant* plant = Sow("turnip_plant", glm::vec3(1, 0, 0), 2);
  EXPECT_FALSE(harvest->CanDoAction(player_, plant->GetSelectable()));
  plant->GrowFruit();
  player_->Data()->SetAttributeValue(AttributeType::Energy, 0.5f, 100.0f);
  EXPECT_FALSE(harvest->CanDoAction(player_, plant->GetSelectable())) << "too tired";
  player_->Data()->SetAttributeValue(AttributeType::Energy, 50.0f, 100.0f);
  ASSERT_TRUE(harvest->CanDoAction(player_, plant->GetSelectable()));
  harvest->DoAction(player_, plant->GetSelectable());
  EXPECT_TRUE(plant->HasFruit());
  Frames(35);
  EXPECT_FALSE(plant->HasFruit());
  EXPECT_EQ(InventoryOf(player_)->CountItem(Item("turnip")), 1);
  EXPECT_FLOAT_EQ(Energy(player_), 49.0f);
}

TEST_F(CropActionsTest, CuttingBackReplantsTheFirstStageUnderTheSameRecord) {
  const ActionCutPlant* cut = Action<ActionCutPlant>("cut");
  Plant* plant = Sow("turnip_plant", glm::vec3(1, 0, 0), 2);
  const std::string uid = plant->GetUID();
  ASSERT_TRUE(cut->CanDoAction(player_, plant->GetSelectable()));
  cut->DoAction(player_, plant->GetSelectable());
  Frames(35);
  ASSERT_NE(PlantAt(uid), nullptr);
  EXPECT_EQ(PlantAt(uid)->growth_stage, 0);
  EXPECT_EQ(player_->Data()->GetKillCount("turnip_plant"), 0) << "cutting is no death";
}

} // namespace
} // namespace fk_crops
