// The navigation mesh baked from, and kept up with, the physics world.

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "nav_fixture.h"

#include <memory>

namespace {

using engine::GameObject;
using engine::Layers;
using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::World;

constexpr int kWalkable = 1;

// A corridor along z with a wall across it that leaves a gap at x = 1..3.
class NavPhysicsTest : public nav_test::NavTest {
protected:
  // The base class goes first, as its world reset and fresh data folder must come before anything
  // is made. The physics world precedes the mesh that takes its pointer, and both systems join the
  // world before the first collider appears.
  void SetUp() override {
    NavTest::SetUp();
    // The same step as the Frame(0.02f) calls in the tests.
    engine::Time::SetFixedDeltaTime(0.02f);
    physics = std::make_unique<engine::PhysicsWorld>();
    navmesh = std::make_unique<NavMesh>(physics.get());
    World::Get().AddSystem(physics.get());
    World::Get().AddSystem(navmesh.get());
    MakeScene();
  }
  void TearDown() override {
    // Objects go while both systems are still registered. The systems then leave the world before
    // they are destroyed, as the world was given plain pointers, and the mesh goes before the
    // physics world it points to.
    World::Get().Reset();
    World::Get().RemoveSystem(navmesh.get());
    World::Get().RemoveSystem(physics.get());
    navmesh.reset();
    physics.reset();
    NavTest::TearDown();
  }
  void MakeScene() {
    // Centred at y = -0.5 and 1 high, so its top is at y = 0, where the queries start and end. It
    // spans x = -3..3 and z = -10..10.
    Box("floor", {0, -0.5f, 0}, {6, 1, 20}, Layers::kFloor);
    // Spans x = -3..1: closed against the floor's left edge, open on the right.
    wall = Box("wall", {-1, 1, 0}, {4, 2, 0.4f}, Layers::kDefault);
    Box("zone", {2, 1, 5}, {2, 2, 2}, Layers::kDefault, true); // a trigger: no obstacle
  }
  GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer,
                  bool trigger = false) {
    // The batch stays open until layer, position, size and trigger flag are set, so the collider
    // is not taken up half configured.
    World::Get().BeginBatch();
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->is_trigger = trigger;
    World::Get().EndBatch();
    return o;
  }
  // Calls no bake or update of its own. The query has to bake on first use and take in changes
  // made since.
  NavMeshPathStatus PathThroughGap(NavMeshPath& path) {
    return navmesh->CalculatePath({0, 0, -8}, {0, 0, 8}, kWalkable, path);
  }

  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<NavMesh> navmesh;
  GameObject* wall = nullptr;
};

TEST_F(NavPhysicsTest, FirstQueryBakesFromFloorAndObstacleColliders) {
  EXPECT_FALSE(navmesh->IsBuilt());
  NavMeshPath path;
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  EXPECT_TRUE(navmesh->IsBuilt());
  bool through_gap = false;
  // The wall ends at x = 1, so a corner near its line with a larger x can only be in the gap.
  for (const glm::vec3& c : path.corners) through_gap |= std::abs(c.z) < 1.0f && c.x > 1.0f;
  EXPECT_TRUE(through_gap) << "around the wall, through the gap";
}

TEST_F(NavPhysicsTest, ConstructionsPlacedInPlayCutTheMesh) {
  NavMeshPath path;
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);

  // Placed as a ghost (a trigger): no effect; built (solid): blocks the gap.
  GameObject* fence = Box("fence", {2, 0.5f, 0}, {2, 1, 0.4f}, Layers::kDefault, true);
  EXPECT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  // The collider is already live here, so the change goes through the setter rather than the plain
  // field that Box fills in. The fence spans x = 1..3, the whole gap.
  fence->GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
  EXPECT_EQ(PathThroughGap(path), NavMeshPathStatus::Partial);

  // Moved away, then destroyed.
  fence->transform().SetPosition({2, 0.5f, 6});
  // Moves and destruction get a frame to take effect before the next query, whereas the trigger
  // change above did not need one.
  World::Get().Frame(0.02f);
  EXPECT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  fence->transform().SetPosition({2, 0.5f, 0});
  World::Get().Frame(0.02f);
  EXPECT_EQ(PathThroughGap(path), NavMeshPathStatus::Partial);
  GameObject::Destroy(fence);
  World::Get().Frame(0.02f);
  EXPECT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
}

TEST_F(NavPhysicsTest, ABakedObstacleThatGoesIsBakedAway) {
  NavMeshPath path;
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  EXPECT_GT(path.corners.size(), 2u);
  // Unlike a fence added later, the wall was part of the first bake, so the ground under it has to
  // be baked again before it can be walked on.
  GameObject::Destroy(wall);
  World::Get().Frame(0.02f);
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  // The two corners left are the start and the goal.
  EXPECT_EQ(path.corners.size(), 2u) << "straight through now";
}

TEST_F(NavPhysicsTest, ABakedObstacleThatMovesIsBakedWhereItIsNow) {
  NavMeshPath path;
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  // The wall now spans x = -1..3 and leaves -3..-1 open, hence the check for corners with x below
  // -1.
  wall->transform().SetPosition({1, 1, 0}); // the gap is on the other side now
  World::Get().Frame(0.02f);
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  bool left = false;
  for (const glm::vec3& c : path.corners) left |= std::abs(c.z) < 1.0f && c.x < -1.0f;
  EXPECT_TRUE(left);
}

TEST_F(NavPhysicsTest, RebakedTilesLeaveRunTimeObstaclesToTheTileCache) {
  NavMeshPath path;
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  GameObject* fence = Box("fence", {2, 0.5f, 0}, {2, 1, 0.4f}, Layers::kDefault);
  EXPECT_EQ(PathThroughGap(path), NavMeshPathStatus::Partial);
  GameObject::Destroy(wall); // its tiles are baked again, under the fence too
  World::Get().Frame(0.02f);
  // The fence still covers x = 1..3, but with the wall gone the way past it on the left is open.
  EXPECT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  GameObject::Destroy(fence);
  World::Get().Frame(0.02f);
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u);
  engine::NavMeshHit hit;
  // The middle of where the fence stood. Had the new bake taken the fence in as well, destroying
  // it would leave a hole here.
  EXPECT_TRUE(navmesh->SamplePosition({2, 0, 0}, 0.2f, kWalkable, hit))
      << "no trace of the fence is left";
}

TEST_F(NavPhysicsTest, StartingTheSameSceneAgainBakesNothing) {
  NavMeshPath path;
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  EXPECT_FALSE(navmesh->LastBuildWasCached());
  // The systems stay registered, but wall points to a destroyed object until MakeScene sets it
  // again.
  World::Get().Reset(); // the scene goes...
  EXPECT_FALSE(navmesh->IsBuilt());
  MakeScene(); // ...and comes again
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  // The rebuilt colliders match the first ones, so they lead to the same bake in the cache.
  EXPECT_TRUE(navmesh->LastBuildWasCached());
}

TEST_F(NavPhysicsTest, APhysicsWorldThatGoesFirstIsForgotten) {
  NavMeshPath path;
  ASSERT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete);
  World::Get().RemoveSystem(physics.get());
  // The mesh was given a plain pointer to this physics world. It must let go of it, and of the
  // mesh baked from it, so that the query answers Invalid instead of following a dead pointer.
  physics.reset();
  EXPECT_EQ(PathThroughGap(path), NavMeshPathStatus::Invalid);
}

TEST_F(NavPhysicsTest, BodiesAreNotPartOfTheMesh) {
  World::Get().BeginBatch();
  GameObject* cow = GameObject::Create("cow");
  cow->transform().SetPosition({2, 0.5f, 0});
  // Covers x = 1..3 like the fence and would close the gap as a plain collider. The Rigidbody is
  // what keeps it out of the mesh.
  cow->AddComponent<engine::BoxCollider>()->size = {2, 1, 1};
  cow->AddComponent<engine::Rigidbody>()->use_gravity = false;
  World::Get().EndBatch();
  NavMeshPath path;
  EXPECT_EQ(PathThroughGap(path), NavMeshPathStatus::Complete) << "a creature is no wall";
}

} // namespace

namespace {

// Content refers to components and fields by text, so renaming one would still compile but leave
// that content without its match. These checks pin the names.
TEST(NavMeshSurface, IsAComponentContentCanName) {
  const engine::TypeInfo* info = engine::TypeRegistry::FindComponent("NavMeshSurface");
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->FindField("settings"), nullptr);
  const engine::TypeInfo& settings = engine::TypeInfoOf<engine::NavMeshSettings>();
  for (const char* field : {"agent_radius", "agent_height", "floor_mask", "obstacle_mask"})
    EXPECT_NE(settings.FindField(field), nullptr) << field;
}

} // namespace
