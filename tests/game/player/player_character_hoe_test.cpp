#include "game/crops/crop_fixture.h"

#include "game/player/player_character_hoe.h"

#include <gtest/gtest.h>

namespace fk_crops {
namespace {

using namespace Furrowkin;

class PlayerHoeTest : public CropTest {
protected:
  void SetUp() override {
    CropTest::SetUp();
    player_ = SpawnPlayer(glm::vec3(0, 0, 0));
    hoe_ = player_->gameObject().GetComponent<PlayerCharacterHoe>();
    Equip(player_, "hoe");
  }
  static int Tiles() {
    return static_cast<int>(Construction::GetAllOf(ConstructionData::Get("tilled")).size());
  }
  // Hoes at `pos` and waits for the swing to end.
  void HoeAt(glm::vec3 pos) {
    hoe_->HoeGround(pos);
    Frames(55);
  }

  PlayerCharacter* player_ = nullptr;
  PlayerCharacterHoe* hoe_ = nullptr;
};

TEST_F(PlayerHoeTest, HoeingTillsAfterTheSwingAndHoeingABareTileAgainUntillsIt) {
  hoe_->HoeGround(glm::vec3(1.2f, 0, 0.1f));
  EXPECT_TRUE(player_->IsBusy());
  EXPECT_FLOAT_EQ(Energy(player_), 99.0f);
  EXPECT_EQ(Tiles(), 0) << "not before the swing ends";
  Frames(55);
  ASSERT_EQ(Tiles(), 1);
  Construction* tile = Construction::GetAllOf(ConstructionData::Get("tilled"))[0];
  EXPECT_NEAR(tile->transform().Position().x, 1.0f, 1e-4f) << "tiles keep to the grid";
  EXPECT_EQ(Record().built_constructions.Count(), 1);

  HoeAt(glm::vec3(1.3f, 0, 0.2f));
  Frame();
  EXPECT_EQ(Tiles(), 0);
  EXPECT_EQ(Record().built_constructions.Count(), 0);
}

TEST_F(PlayerHoeTest, ATileWithACropStaysWhenHoedAgain) {
  HoeAt(glm::vec3(1, 0, 0));
  Sow("turnip_plant", glm::vec3(1, 0, 0));
  HoeAt(glm::vec3(1, 0, 0));
  Frame();
  EXPECT_EQ(Tiles(), 1) << "kept, and no second tile under the crop";
  EXPECT_EQ(Record().sowed_plants.Count(), 1);
}

TEST_F(PlayerHoeTest, OnlyAHoeInHandWithEnoughEnergyAndNothingElseGoingOnCanHoe) {
  EXPECT_TRUE(hoe_->CanHoe());
  player_->TriggerBusy(1.0f);
  EXPECT_FALSE(hoe_->CanHoe()) << "busy";
  Frames(70);
  player_->Data()->SetAttributeValue(AttributeType::Energy, 0.5f, 100.0f);
  EXPECT_FALSE(hoe_->CanHoe()) << "tired";
  player_->Data()->SetAttributeValue(AttributeType::Energy, 50.0f, 100.0f);
  Equip(player_, "can");
  EXPECT_FALSE(hoe_->CanHoe()) << "a watering can is no hoe";
  hoe_->HoeGround(glm::vec3(1, 0, 0));
  EXPECT_FALSE(player_->IsBusy());
}

TEST_F(PlayerHoeTest, AClickHoesOnlyWithinReachAndWearsTheHoe) {
  auto hand = [this] { return player_->GetEquipData()->GetEquippedItem(EquipSlot::Hand); };
  hoe_->HoeGroundAuto(glm::vec3(3, 0, 0));
  EXPECT_FALSE(player_->IsBusy()) << "3 m is out of reach";
  EXPECT_FLOAT_EQ(hand()->durability, 10.0f);
  hoe_->HoeGroundAuto(glm::vec3(0.8f, 0, 0));
  EXPECT_TRUE(player_->IsBusy());
  EXPECT_FLOAT_EQ(hand()->durability, 9.0f);
}

} // namespace
} // namespace fk_crops
