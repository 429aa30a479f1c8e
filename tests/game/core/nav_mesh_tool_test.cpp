// NavMeshTool: paths around a wall come back complete through the queue; an
// unreachable goal is answered with no path; requests are answered oldest
// first.

#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/nav/nav_fixture.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/core/nav_mesh_tool.h"

#include <gtest/gtest.h>
#include <memory>

namespace fk_test {
namespace {

using Furrowkin::NavMeshTool;
using Furrowkin::NavMeshToolPath;

constexpr int kWalkable = 1;

// A floor with a wall across it that leaves a way round at x > 1.
class NavMeshToolTest : public nav_test::NavTest {
protected:
  // The request queue is static and outlives a test, so it is emptied here and again in TearDown.
  // The navmesh takes a raw pointer to the physics world, which therefore has to exist first. The
  // floor spans x -4 to 4 and z -10 to 10 with its top at y 0; the wall spans x -4 to 2, which
  // leaves the gap between x 2 and 4.
  void SetUp() override {
    NavTest::SetUp();
    NavMeshTool::thread_list.Clear();
    engine::Time::SetFixedDeltaTime(0.02f);
    physics = std::make_unique<engine::PhysicsWorld>();
    navmesh = std::make_unique<engine::NavMesh>(physics.get());
    engine::World::Get().AddSystem(physics.get());
    engine::World::Get().AddSystem(navmesh.get());
    Box({0, -0.5f, 0}, {8, 1, 20}, engine::Layers::kFloor);
    Box({-1, 1, 0}, {6, 2, 0.4f}, engine::Layers::kDefault);
  }
  // Goes backwards through SetUp: the world is reset while both systems still exist, the systems
  // leave the world before they are destroyed, and the navmesh goes before the physics world it
  // points to.
  void TearDown() override {
    engine::World::Get().Reset();
    engine::World::Get().RemoveSystem(navmesh.get());
    engine::World::Get().RemoveSystem(physics.get());
    navmesh.reset();
    physics.reset();
    NavMeshTool::thread_list.Clear();
    NavTest::TearDown();
  }
  // Layer, position and size are all set before the batch closes. The size is the full extent, so
  // a width of 6 centred on x -1 ends at x 2.
  void Box(glm::vec3 position, glm::vec3 size, int layer) {
    engine::World::Get().BeginBatch();
    engine::GameObject* o = engine::GameObject::Create("box");
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->AddComponent<engine::BoxCollider>()->size = size;
    engine::World::Get().EndBatch();
  }

  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::NavMesh> navmesh;
};

TEST_F(NavMeshToolTest, PathGoesAroundTheWall) {
  std::shared_ptr<NavMeshToolPath> answer;
  NavMeshTool::CalculatePath({-2, 0, -6}, {-2, 0, 6}, kWalkable,
                             [&answer](std::shared_ptr<NavMeshToolPath> p) { answer = p; });
  // No frame is stepped in between: with an otherwise empty queue the request is worked off and
  // the callback run before CalculatePath returns.
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->completed);
  EXPECT_TRUE(answer->success);
  ASSERT_GE(answer->path.size(), 3u);
  EXPECT_NEAR(answer->path.front().z, -6.0f, 0.3f);
  EXPECT_NEAR(answer->path.back().z, 6.0f, 0.3f);
  // Start and goal both lie at x -2, so a corner beyond x 1.5 can only come from a detour to the
  // open side.
  bool round_the_end = false;
  for (const glm::vec3& corner : answer->path) round_the_end |= corner.x > 1.5f;
  EXPECT_TRUE(round_the_end) << "past the wall's end at x = 2";
  EXPECT_EQ(NavMeshTool::thread_list.Count(), 0u);
}

TEST_F(NavMeshToolTest, UnreachableGoalIsAnsweredWithoutAPath) {
  std::shared_ptr<NavMeshToolPath> answer;
  // The goal lies far off the floor, which ends at x 4 and z 10. The callback still comes:
  // completed says that the request was processed, success says whether a path was found.
  NavMeshTool::CalculatePath({0, 0, -6}, {40, 0, 40}, kWalkable,
                             [&answer](std::shared_ptr<NavMeshToolPath> p) { answer = p; });
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->completed);
  EXPECT_FALSE(answer->success);
}

TEST_F(NavMeshToolTest, OldestRequestIsAnsweredFirst) {
  auto older = std::make_shared<NavMeshToolPath>();
  older->from = {0, 0, -6};
  older->to = {0, 0, -2};
  older->layerMask = kWalkable;
  // Queued directly, without a callback, so that it is already waiting when CalculatePath adds its
  // own request behind it.
  NavMeshTool::thread_list.Enqueue(older);

  std::shared_ptr<NavMeshToolPath> answer;
  NavMeshTool::CalculatePath({0, 0, -6}, {0, 0, 6}, kWalkable,
                             [&answer](std::shared_ptr<NavMeshToolPath> p) { answer = p; });
  EXPECT_TRUE(older->completed);
  EXPECT_TRUE(older->success);
  // CalculatePath works off one request, here the older one, and then hands over its own request
  // unfinished. The pointer is shared, so the later CalculateThread call fills in the very object
  // held here.
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->completed) << "still queued behind the older request";
  NavMeshTool::CalculateThread();
  EXPECT_TRUE(answer->completed);
  NavMeshTool::CalculateThread(); // an empty queue: nothing happens
  EXPECT_EQ(NavMeshTool::thread_list.Count(), 0u);
}

} // namespace
} // namespace fk_test
