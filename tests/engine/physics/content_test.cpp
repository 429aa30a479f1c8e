// Colliders and bodies come from content files by their class names.

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace {

using engine::GameObject;
using engine::Physics;
using physics_test::PhysicsTest;

// Checks that a scene loaded from content files yields working colliders and bodies. Set-up swaps
// the asset database for the test content on top of the fixture's empty world; the test then loads
// the scene, counts what reached the physics world, casts rays at it and steps it until the ball
// has fallen.
class PhysicsContentTest : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    engine::AssetDatabase::Unload();
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(std::filesystem::path(FURROWKIN_SOURCE_DIR) /
                                "tests/data/content/physics");
  }
  void TearDown() override {
    // The world is reset first, so the scene's objects are gone before the assets they were loaded
    // from are unloaded.
    PhysicsTest::TearDown();
    engine::AssetDatabase::Unload();
  }
};

TEST_F(PhysicsContentTest, SceneCollidersAndBodiesWork) {
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("yard"));
  EXPECT_EQ(log.Count("yard"), 0u) << "no problems with the file";
  EXPECT_EQ(physics->ColliderCount(), 4u);
  EXPECT_EQ(physics->BodyCount(), 1u);

  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.game_object->name(), "Ground");
  EXPECT_EQ(hit.layer, engine::Layers::kFloor);
  EXPECT_FALSE(Physics::Raycast({0, 1, 10}, {0, 0, -1}, 4.0f)) << "the gate is a trigger";
  ASSERT_TRUE(Physics::Raycast({3, 0.5f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.game_object->name(), "Post");
  EXPECT_NEAR(hit.point.z, -0.25f, 1e-3f);

  Steps(100);
  GameObject* ball = GameObject::Find("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_NEAR(ball->transform().Position().y, 0.0f, 0.05f) << "fell and rests on the ground";
}

} // namespace
