// Exit zones in a running game: a player standing in one when the scene
// starts stays; walking in later goes to the other scene and arrives at the
// entry asked for.

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_scene_fixture.h"
#include "game/core/scene_nav.h"
#include "game/player/player_character.h"
#include "game/world/exit_zone.h"

#include <gtest/gtest.h>
#include <memory>

namespace fk_world_test {
namespace {

using Furrowkin::ExitZone;

class ExitZoneTest : public fk_test::GameSceneTest {
protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    physics = std::make_unique<engine::PhysicsWorld>();
    engine::World::Get().AddSystem(physics.get());
  }
  // The base teardown runs while physics still exists. Then the system leaves the world before
  // reset frees it, as the world was handed only a raw pointer.
  void TearDown() override {
    GameSceneTest::TearDown();
    engine::World::Get().RemoveSystem(physics.get());
    physics.reset();
  }

  // Makes a trigger box 2 on each side around the position: an exit at z 10 reaches from 9 to 11.
  // The collider and the zone get all their values before the batch ends.
  ExitZone* Exit(glm::vec3 position, const std::string& scene, int go_to, int entry) {
    engine::World::Get().BeginBatch();
    engine::GameObject* o = engine::GameObject::Create("Exit");
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = {2, 2, 2};
    box->is_trigger = true;
    auto* exit = o->AddComponent<ExitZone>();
    exit->scene = scene;
    exit->go_to_index = go_to;
    exit->entry_index = entry;
    engine::World::Get().EndBatch();
    return exit;
  }

  // A still player body (its character switched off: the test moves it).
  engine::Rigidbody* Player(glm::vec3 position) {
    engine::World::Get().BeginBatch();
    engine::GameObject* o = engine::GameObject::Create("Player");
    o->transform().SetPosition(position);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    auto* body = o->AddComponent<engine::Rigidbody>();
    // Without gravity the body stays at the height it was given, so it moves only when a test sets
    // its position.
    body->use_gravity = false;
    o->AddComponent<Furrowkin::PlayerCharacter>()->SetEnabled(false);
    engine::World::Get().EndBatch();
    return body;
  }

  std::unique_ptr<engine::PhysicsWorld> physics;
};

TEST_F(ExitZoneTest, ArmedOnlyAfterAShortWhile) {
  StartScene("farm");
  Exit({0, 1, 10}, "forest", 2, 1);
  engine::Rigidbody* player = Player({0, 1, 10}); // already standing in it
  // Half a second of standing in the zone must not start a transition.
  Frames(30);
  EXPECT_FALSE(Game().scene_transition) << "standing in the exit when the scene starts";

  // The player has to leave and come back: three frames are spent 10 away from the exit before the
  // body is put inside again.
  player->SetPosition({0, 1, 0});
  Frames(3);
  player->SetPosition({0, 1, 10});
  ASSERT_TRUE(FramesUntilNextScene());
  EXPECT_EQ(Furrowkin::SceneNav::GetCurrentScene(), "forest");
  // This is the 2 passed as go_to. The exit's own entry number is 1, so mixing up the two would
  // show.
  EXPECT_EQ(Record().current_entry_index, 2);
}

TEST_F(ExitZoneTest, OnlyPlayersLeaveAndABlankSceneGoesNowhere) {
  StartScene("farm");
  Exit({0, 1, 10}, "  ", 2, 1);
  ExitZone* real = Exit({10, 1, 0}, "forest", 1, 3);
  Frames(10);

  // A crate pushed into the exit.
  engine::World::Get().BeginBatch();
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  // The crate starts 5 away from the exit, outside its box, so that the move below is a real entry
  // into the zone.
  crate->transform().SetPosition({10, 1, 5});
  crate->AddComponent<engine::BoxCollider>();
  crate->AddComponent<engine::Rigidbody>()->use_gravity = false;
  engine::World::Get().EndBatch();
  Frames(2);
  crate->GetComponent<engine::Rigidbody>()->SetPosition({10, 1, 0});
  engine::Rigidbody* player = Player({0, 1, 0});
  Frames(2);
  player->SetPosition({0, 1, 10});
  Frames(5);
  // One check covers both cases: the crate is inside the working exit, and the player is inside
  // the one whose scene name is only spaces.
  EXPECT_FALSE(Game().scene_transition);

  EXPECT_EQ(ExitZone::GetIndex(3), real);
  // The lookup goes by entry_index. The exit with go_to_index 1 is the other one, so a search by
  // that field would return it here.
  EXPECT_EQ(ExitZone::GetIndex(1)->scene, "  ");
  EXPECT_EQ(ExitZone::GetIndex(7), nullptr);
}

} // namespace
} // namespace fk_world_test
