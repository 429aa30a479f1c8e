#include "game/crops/crop_fixture.h"

#include "game/actions/action_hoe.h"
#include "game/core/player_notice.h"
#include "game/player/player_character_hoe.h"
#include "tests/game/slot_panels.h"

#include "engine/physics/box_collider.h"

#include <functional>
#include <string>
#include <vector>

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
    // A refused hoeing runs the same 55 frames, so callers check tiles or the record to see
    // whether it did anything.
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

  // This point differs from the first one, (1.3, 0.2) against (1.2, 0.1), yet it lands on the same
  // grid tile at x = 1, so it removes that tile and adds no second one.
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
  // Half a point of energy is less than the one point a hoeing takes in the first test. It goes
  // back to 50 below so that the next refusal can come from the tool alone.
  player_->Data()->SetAttributeValue(AttributeType::Energy, 0.5f, 100.0f);
  EXPECT_FALSE(hoe_->CanHoe()) << "tired";
  player_->Data()->SetAttributeValue(AttributeType::Energy, 50.0f, 100.0f);
  Equip(player_, "can");
  EXPECT_FALSE(hoe_->CanHoe()) << "a watering can is no hoe";
  // HoeGround has to refuse by itself, without the caller asking CanHoe first.
  hoe_->HoeGround(glm::vec3(1, 0, 0));
  EXPECT_FALSE(player_->IsBusy());
}

TEST_F(PlayerHoeTest, AClickHoesOnlyWithinReachAndWearsTheHoe) {
  auto hand = [this] { return player_->GetEquipData()->GetEquippedItem(EquipSlot::Hand); };
  hoe_->HoeGroundAuto(glm::vec3(3, 0, 0));
  EXPECT_FALSE(player_->IsBusy()) << "3 m is out of reach";
  // A click out of reach leaves durability at 10, and the accepted one below takes it to 9.
  EXPECT_FLOAT_EQ(hand()->durability, 10.0f);
  hoe_->HoeGroundAuto(glm::vec3(0.8f, 0, 0));
  EXPECT_TRUE(player_->IsBusy());
  EXPECT_FLOAT_EQ(hand()->durability, 9.0f);
}

// A till the spot refuses (a post in the way, as beside the farm's mailbox)
// costs nothing by any way of hoeing and tells the player why.
TEST_F(PlayerHoeTest, ARefusedTillCostsNothingAndSaysWhy) {
  engine::GameObject* post = engine::GameObject::Create("Post");
  post->transform().SetPosition(glm::vec3(1, 0.5f, 0));
  post->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.3f, 1.0f, 0.3f);
  Frame();
  const ActionHoe* till = Asset<ActionHoe>("actions/hoe");
  ItemSlot* hand = fk_test::HandSlotOf(player_);
  player_->FaceTorward(glm::vec3(1, 0, 0));
  Frame();
  struct Case {
    const char* way;
    std::function<void()> hoe;
  } cases[] = {
      {"a click on the spot", [&] { hoe_->HoeGroundAuto(glm::vec3(0.9f, 0, 0)); }},
      {"the attack key", [&] { hoe_->HoeGround(glm::vec3(1, 0, 0)); }},
      {"the hoe's menu", [&] { till->DoAction(player_, hand); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    PlayerNotice::Clear();
    c.hoe();
    EXPECT_FALSE(player_->IsBusy());
    Frames(55);
    EXPECT_EQ(Tiles(), 0);
    EXPECT_FLOAT_EQ(Energy(player_), 100.0f);
    EXPECT_FLOAT_EQ(player_->GetEquipData()->GetEquippedItem(EquipSlot::Hand)->durability, 10.0f);
    EXPECT_EQ(PlayerNotice::Take(), std::vector<std::string>{"Something is in the way of the hoe"});
  }
}

} // namespace
} // namespace fk_crops
