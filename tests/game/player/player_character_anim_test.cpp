// The avatar's animation component sets each named parameter on its event:
// the inventory's take, the crafting's build, the combat's death and the
// character's own animation event fire their triggers; fishing, swimming,
// climbing and riding hold their bools.

#include "game/player/player_fixture.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/layers.h"
#include "game/actions/action_fish.h"
#include "game/core/player_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/player/player_character_climb.h"
#include "game/player/player_character_combat.h"
#include "game/player/player_character_craft.h"
#include "game/player/player_character_inventory.h"
#include "game/player/player_character_swim.h"
#include "game/world/ladder.h"
#include "game/world/selectable.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace fk_player_test {
namespace {

using namespace Furrowkin;

class PlayerAnimTest : public PlayerWorldTest {
protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    PlayerData::NewGame("anim");
    MakeFloor();
    player_ = MakePlayer(glm::vec3(0.0f), false);
    engine::World::Get().BeginBatch();
    engine::GameObject& go = player_->gameObject();
    animator_ = go.AddComponent<engine::Animator>();
    inventory_ = go.AddComponent<PlayerCharacterInventory>();
    craft_ = go.AddComponent<PlayerCharacterCraft>();
    combat_ = go.AddComponent<PlayerCharacterCombat>();
    swim_ = go.AddComponent<PlayerCharacterSwim>();
    climb_ = go.AddComponent<PlayerCharacterClimb>();
    go.AddComponent<PlayerCharacterAnim>();
    engine::World::Get().EndBatch();
    Frames(2);
  }

  PlayerCharacter* player_ = nullptr;
  engine::Animator* animator_ = nullptr;
  PlayerCharacterInventory* inventory_ = nullptr;
  PlayerCharacterCraft* craft_ = nullptr;
  PlayerCharacterCombat* combat_ = nullptr;
  PlayerCharacterSwim* swim_ = nullptr;
  PlayerCharacterClimb* climb_ = nullptr;
};

TEST_F(PlayerAnimTest, EachEventFiresItsTrigger) {
  struct Case {
    const char* event;
    std::function<void()> raise;
    const char* trigger;
  };
  const Case cases[] = {
      {"inventory take", [&] { inventory_->onTakeItem.Invoke(nullptr); }, "Take"},
      {"build placed", [&] { craft_->onBuild.Invoke(nullptr); }, "Build"},
      {"character's animation", [&] { player_->TriggerAnim("Hoe", glm::vec3(0, 0, 1)); }, "Hoe"},
      {"death", [&] { combat_->onDeath.Invoke(); }, "Death"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    EXPECT_FALSE(animator_->IsTriggerSet(c.trigger));
    c.raise();
    EXPECT_TRUE(animator_->IsTriggerSet(c.trigger));
    animator_->ResetTrigger(c.trigger);
  }
  // A drop sets nothing.
  inventory_->onDropItem.Invoke(nullptr);
  EXPECT_FALSE(animator_->IsTriggerSet("Take"));
}

TEST_F(PlayerAnimTest, FishingSwimmingAndClimbingHoldTheirBools) {
  ActionFish fish;
  engine::GameObject* water = nullptr;
  Ladder* ladder = nullptr;
  struct Case {
    const char* param;
    std::function<void()> enter;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"Fish", [&] { player_->TriggerProgressBusy(&fish, 0.5f); }, [&] { Frames(40); }},
      {"Swim",
       [&] {
         water = MakeWall(glm::vec3(0.0f, -0.05f, 0.0f), glm::vec3(6.0f, 0.1f, 6.0f),
                          engine::Layers::kWater);
         Frames(2);
       },
       [&] {
         engine::GameObject::Destroy(water);
         Frames(30);
       }},
      {"Climb",
       [&] {
         engine::GameObject* go =
             MakeWall(glm::vec3(0.0f, 1.5f, 1.0f), glm::vec3(0.6f, 3.0f, 0.1f));
         go->AddComponent<Selectable>();
         ladder = go->AddComponent<Ladder>();
         Frames(40); // the swim's exit wait ends
         ladder->ClimbLadder(player_);
       },
       [&] { climb_->StopClimb(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    Frame();
    EXPECT_FALSE(animator_->GetBool(c.param));
    c.enter();
    Frame();
    EXPECT_TRUE(animator_->GetBool(c.param));
    c.leave();
    Frame();
    EXPECT_FALSE(animator_->GetBool(c.param));
  }
}

} // namespace
} // namespace fk_player_test
