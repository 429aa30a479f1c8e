// Fishing at a pond: offered only with a rod in hand, out of the water and
// while the pond has fish; the player counts as fishing through the wait and
// then lands one of the pond's items and fishing experience.

#include "game/crops/crop_fixture.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "game/actions/action_fish.h"
#include "game/core/inventory_data.h"
#include "game/core/player_character_data.h"
#include "game/data/group_data.h"
#include "game/player/player_character_swim.h"
#include "game/world/item_provider.h"
#include "game/world/selectable.h"

#include <gtest/gtest.h>

namespace fk_crops {
namespace {

using namespace Furrowkin;

class FishActionTest : public CropTest {
protected:
  void SetUp() override {
    CropTest::SetUp();
    player_ = SpawnPlayer(glm::vec3(0, 0, 0));
    player_->GetInventoryData()->RemoveAll();
    swim_ = player_->gameObject().AddComponent<PlayerCharacterSwim>();
    // The hoe stands for the rod here.
    fish_.fishing_rod = Asset<GroupData>("groups/hoe");
    fish_.fish_time = 1.0f;
    engine::World::Get().BeginBatch();
    engine::GameObject* go = engine::GameObject::Create("Pond");
    go->transform().SetPosition(glm::vec3(0, 0, 2));
    pond_select_ = go->AddComponent<Selectable>();
    pond_ = go->AddComponent<ItemProvider>();
    pond_->auto_take = false;
    pond_->item_max = 1;
    pond_->items = {Item("bean")};
    engine::World::Get().EndBatch();
    Frame();
  }

  PlayerCharacter* player_ = nullptr;
  PlayerCharacterSwim* swim_ = nullptr;
  ActionFish fish_;
  Selectable* pond_select_ = nullptr;
  ItemProvider* pond_ = nullptr;
};

TEST_F(FishActionTest, OfferedOnlyWithARodOutOfTheWaterAtAPondWithFish) {
  ASSERT_TRUE(pond_->HasItem());
  EXPECT_FALSE(fish_.CanDoAction(player_, pond_select_)) << "no rod";
  Equip(player_, "hoe");
  EXPECT_TRUE(fish_.CanDoAction(player_, pond_select_));
  engine::GameObject* water = engine::GameObject::Create("Water");
  water->SetLayer(engine::Layers::kWater);
  water->transform().SetPosition(glm::vec3(0, -0.05f, 0));
  water->AddComponent<engine::BoxCollider>()->size = glm::vec3(4, 0.1f, 4);
  Frames(3);
  ASSERT_TRUE(player_->IsSwimming());
  EXPECT_FALSE(fish_.CanDoAction(player_, pond_select_)) << "swimming";
}

TEST_F(FishActionTest, TheCatchComesAfterTheWaitWithFishingExperience) {
  Equip(player_, "hoe");
  fish_.DoAction(player_, pond_select_);
  EXPECT_TRUE(player_->IsFishing());
  Frames(30);
  EXPECT_TRUE(player_->IsFishing());
  EXPECT_EQ(player_->GetInventoryData()->CountItem("bean"), 0);
  Frames(40);
  EXPECT_FALSE(player_->IsFishing());
  EXPECT_EQ(player_->GetInventoryData()->CountItem("bean"), 1);
  EXPECT_FALSE(pond_->HasItem());
  EXPECT_FALSE(fish_.CanDoAction(player_, pond_select_)) << "the pond is fished out";
  EXPECT_EQ(player_->Data()->GetXP("fishing"), ActionFish::kFishingXP);
}

} // namespace
} // namespace fk_crops
