// The avatar's movement modes in a small headless world: jumping and when it
// is refused, swimming's energy cost, climbing a ladder out at its top and
// its foot, and riding a mount steered relative to a turned camera.

#include "game/player/player_fixture.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "game/core/player_character_data.h"
#include "game/core/player_data.h"
#include "game/creatures/animal_ride.h"
#include "game/creatures/character.h"
#include "game/data/attribute_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_climb.h"
#include "game/player/player_character_jump.h"
#include "game/player/player_character_ride.h"
#include "game/player/player_character_swim.h"
#include "game/player/player_controls.h"
#include "game/player/the_camera.h"
#include "game/world/ladder.h"
#include "game/world/selectable.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace fk_player_test {
namespace {

using namespace Furrowkin;
using engine::KeyCode;

class MovementModesTest : public PlayerWorldTest {
protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    PlayerData::NewGame("modes");
    energy_.type = AttributeType::Energy;
    energy_.start_value = 100.0f;
    energy_.max_value = 100.0f;
    MakeFloor();
    controls_ = MakeControls();
    player_ = MakePlayer(glm::vec3(0.0f), false);
    engine::World::Get().BeginBatch();
    engine::GameObject& go = player_->gameObject();
    auto* attributes = go.AddComponent<PlayerCharacterAttribute>();
    attributes->attributes = {&energy_};
    jump_ = go.AddComponent<PlayerCharacterJump>();
    swim_ = go.AddComponent<PlayerCharacterSwim>();
    climb_ = go.AddComponent<PlayerCharacterClimb>();
    ride_ = go.AddComponent<PlayerCharacterRide>();
    engine::World::Get().EndBatch();
    Frames(10);
    player_->Data()->SetAttributeValue(AttributeType::Energy, 100.0f, 100.0f);
  }

  float Energy() const { return player_->Data()->GetAttributeValue(AttributeType::Energy); }

  void Press(KeyCode key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  }

  // A mount of the usual kind: a box body driven by its Character.
  AnimalRide* MakeHorse(glm::vec3 position) {
    engine::World::Get().BeginBatch();
    engine::GameObject* go = engine::GameObject::Create("Horse");
    go->transform().SetPosition(position);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->use_gravity = false;
    body->SetFreezeRotation(true);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = glm::vec3(0.8f, 1.6f, 1.8f);
    box->center = glm::vec3(0.0f, 0.8f, 0.0f);
    go->AddComponent<Selectable>();
    auto* character = go->AddComponent<Character>();
    character->move_speed = 2.0f;
    auto* ride = go->AddComponent<AnimalRide>();
    ride->use_navmesh = false;
    engine::World::Get().EndBatch();
    Frames(2);
    return ride;
  }

  AttributeData energy_;
  PlayerControls* controls_ = nullptr;
  PlayerCharacter* player_ = nullptr;
  PlayerCharacterJump* jump_ = nullptr;
  PlayerCharacterSwim* swim_ = nullptr;
  PlayerCharacterClimb* climb_ = nullptr;
  PlayerCharacterRide* ride_ = nullptr;
};

TEST_F(MovementModesTest, LeftCtrlJumpsOnceUntilTheTimerRunsOutAndTheFeetAreDown) {
  ASSERT_TRUE(player_->IsGrounded());
  float ground = player_->GetPosition().y;
  Key(KeyCode::LeftControl, true);
  Frame();
  Key(KeyCode::LeftControl, false);
  EXPECT_TRUE(player_->IsJumping());
  EXPECT_FALSE(jump_->Jump()) << "a second jump waits for the first";
  Frames(14);
  EXPECT_GT(player_->GetPosition().y, ground + 0.3f);
  EXPECT_FALSE(player_->IsJumping());
  EXPECT_FALSE(jump_->Jump()) << "no jump in the air";
  Frames(90);
  EXPECT_NEAR(player_->GetPosition().y, ground, 0.05f) << "gravity brings it down";
  EXPECT_TRUE(jump_->Jump());
}

TEST_F(MovementModesTest, NoJumpWhileBusyRidingOrSwimming) {
  struct Case {
    const char* state;
    std::function<void()> enter;
  };
  AnimalRide* horse = nullptr;
  engine::GameObject* water = nullptr;
  const Case cases[] = {
      {"busy", [&] { player_->TriggerBusy(5.0f); }},
      {"riding",
       [&] {
         horse = MakeHorse(glm::vec3(1.5f, 0.0f, 0.0f));
         ride_->RideAnimal(horse);
       }},
      {"swimming",
       [&] {
         water = MakeWall(glm::vec3(0.0f, -0.05f, 0.0f), glm::vec3(6.0f, 0.1f, 6.0f),
                          engine::Layers::kWater);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    c.enter();
    Frames(30); // the last jump's timer runs out (and a swim's entry wait ends)
    ASSERT_TRUE(player_->IsGrounded() || player_->IsRiding());
    ASSERT_TRUE(player_->IsBusy() || player_->IsRiding() || player_->IsSwimming());
    EXPECT_FALSE(jump_->Jump());
    EXPECT_FALSE(player_->IsJumping());
    // Back to plain walking for the next case.
    player_->SetBusy(false);
    ride_->StopRide();
    if (water) engine::GameObject::Destroy(water);
    Frames(30);
    player_->SetBusy(false);
  }
}

TEST_F(MovementModesTest, SwimmingInWaterCostsOneEnergyARealSecondAtTheSwimSpeed) {
  // The floor of a pond on the water layer.
  MakeWall(glm::vec3(0.0f, -0.05f, 0.0f), glm::vec3(6.0f, 0.1f, 6.0f), engine::Layers::kWater);
  Frames(3);
  EXPECT_TRUE(player_->IsSwimming());
  EXPECT_TRUE(player_->IsBusy()) << "going in holds the swimmer a moment";
  EXPECT_FLOAT_EQ(player_->GetMoveSpeed(), swim_->swim_speed);
  float before = Energy();
  Frames(120); // two seconds
  EXPECT_NEAR(before - Energy(), 2.0f, 0.1f);
  EXPECT_FALSE(player_->IsBusy());
}

class ClimbTest : public MovementModesTest {
protected:
  // A 3 m ladder at (0, 0, 2) facing -Z (toward the player), a platform behind it.
  void SetUp() override {
    MovementModesTest::SetUp();
    platform_ = MakeWall(glm::vec3(0.0f, 2.9f, 3.6f), glm::vec3(2.4f, 0.2f, 2.4f));
    engine::World::Get().BeginBatch();
    engine::GameObject* go = engine::GameObject::Create("Ladder");
    go->transform().SetPosition(glm::vec3(0.0f, 0.0f, 2.0f));
    go->transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = glm::vec3(0.6f, 3.0f, 0.1f);
    box->center = glm::vec3(0.0f, 1.5f, 0.0f);
    go->AddComponent<Selectable>();
    ladder_ = go->AddComponent<Ladder>();
    ladder_->top_jump_offset = glm::vec3(0.0f, 0.3f, 1.2f);
    engine::World::Get().EndBatch();
    Frames(2);
  }

  engine::GameObject* platform_ = nullptr;
  Ladder* ladder_ = nullptr;
};

TEST_F(ClimbTest, UsingTheLadderClimbsItAndPastTheTopStepsOntoThePlatform) {
  ladder_->ClimbLadder(player_);
  ASSERT_TRUE(player_->IsClimbing());
  glm::vec3 at = player_->GetPosition();
  EXPECT_NEAR(at.z, 1.5f, 0.01f) << "on the player's side, half a metre off";
  EXPECT_FALSE(player_->IsMovementEnabled());

  Key(KeyCode::W, true);
  Frames(30);
  EXPECT_TRUE(player_->IsMoving());
  EXPECT_GT(player_->GetPosition().y, 0.8f);
  for (int frame = 0; frame < 200 && player_->IsClimbing(); ++frame) Frame();
  Key(KeyCode::W, false);
  Frames(60);
  EXPECT_FALSE(player_->IsClimbing());
  glm::vec3 top = player_->GetPosition();
  EXPECT_NEAR(top.y, 3.0f, 0.1f) << "standing on the boards";
  EXPECT_NEAR(top.z, 2.7f, 0.1f) << "stepped over the top toward the ladder";
  EXPECT_TRUE(player_->IsMovementEnabled());
}

TEST_F(ClimbTest, ClimbingDownToTheGroundLetsGoAndTheLadderWaitsHalfASecond) {
  ladder_->ClimbLadder(player_);
  Key(KeyCode::W, true);
  Frames(40);
  Key(KeyCode::W, false);
  Key(KeyCode::S, true);
  for (int frame = 0; frame < 200 && player_->IsClimbing(); ++frame) Frame();
  Key(KeyCode::S, false);
  Frame();
  EXPECT_FALSE(player_->IsClimbing());
  EXPECT_NEAR(player_->GetPosition().y, 0.0f, 0.1f);
  ladder_->ClimbLadder(player_);
  EXPECT_FALSE(player_->IsClimbing()) << "not again within half a second";
  Frames(40);
  ladder_->ClimbLadder(player_);
  EXPECT_TRUE(player_->IsClimbing());
}

TEST_F(MovementModesTest, ARiddenMountGoesWhereTheKeysPointSeenFromATurnedCamera) {
  // The camera looks along +X: W is +X, D is -Z.
  MakeCamera(glm::vec3(-10.0f, 6.0f, 0.0f), glm::vec3(0.0f), true);
  AnimalRide* horse = MakeHorse(glm::vec3(2.0f, 0.0f, 0.0f));
  ride_->RideAnimal(horse);
  ASSERT_TRUE(player_->IsRiding());
  EXPECT_EQ(horse->GetRider(), player_);
  EXPECT_FALSE(player_->Capsule()->enabled());

  struct Case {
    KeyCode key;
    glm::vec3 way;
  };
  const Case cases[] = {{KeyCode::W, {1, 0, 0}}, {KeyCode::D, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.key));
    glm::vec3 start = horse->transform().Position();
    Key(c.key, true);
    Frames(60);
    Key(c.key, false);
    Frame();
    glm::vec3 moved = horse->transform().Position() - start;
    EXPECT_GT(glm::dot(moved, c.way), 2.0f);
    EXPECT_LT(glm::length(moved - c.way * glm::dot(moved, c.way)), 0.5f);
    EXPECT_LT(Flat(player_->GetPosition(), horse->transform().Position()), 0.01f)
        << "the rider sits on the mount";
  }
  Press(KeyCode::Space);
  EXPECT_FALSE(player_->IsRiding());
  EXPECT_EQ(horse->GetRider(), nullptr);
  EXPECT_TRUE(player_->Capsule()->enabled());
  EXPECT_FALSE(player_->IsBusy());
}

} // namespace
} // namespace fk_player_test
