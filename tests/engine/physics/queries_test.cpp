// Ray casts and overlaps: layer masks, triggers, bodies made of parts.

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

#include <algorithm>

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Layers;
using engine::Physics;
using engine::RaycastHit;
using physics_test::PhysicsTest;

// Checks ray casts, overlaps and the mask helpers against small scenes whose answers can be worked
// out by hand. The stack tests share four slabs and vary the mask; the later tests build their own
// objects, change them and query again, stepping the world where a change is picked up by the
// step. Results are often reduced to object names: colliders from overlaps are sorted first
// because their order is not part of the check, while ray hits keep the order they came in, so
// nearest first is checked too.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->gameObject().name());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const RaycastHit& h : hits) out.push_back(h.game_object->name());
  return out;
}

TEST(LayerMasks, Helpers) {
  EXPECT_EQ(Physics::LayerToMask(0), 1);
  EXPECT_EQ(Physics::LayerToMask(9), 512);
  // 33 modulo 32 is 1, and 1 << 1 is 2.
  EXPECT_EQ(Physics::LayerToMask(33), 2) << "layers wrap modulo 32";
  EXPECT_TRUE(Physics::IsLayerInMask(9, 512));
  EXPECT_FALSE(Physics::IsLayerInMask(0, 512));
  EXPECT_FALSE(Physics::IsLayerInMask(31, Layers::kAllLayers)) << "the sign bit never counts";
  EXPECT_TRUE(Physics::IsAnyLayerInMask({3, 4}, Physics::LayerToMask(Layers::kWater)));
  EXPECT_FALSE(Physics::IsAnyLayerInMask({31}, Layers::kAllLayers));
  EXPECT_EQ(Physics::MaskToLayers(Physics::MaskOf({0, 4, 9})), (std::vector<int>{9, 4, 0}));
  // MaskToLayers lists the highest layer first and does include 31 here, although the
  // IsLayerInMask check above denies layer 31 for the same mask.
  EXPECT_EQ(Physics::MaskToLayers(Layers::kAllLayers).front(), 31);
}

// A stack of slabs under the origin, top to bottom: a trigger, a layer-31
// slab, an obstacle, the floor.
class StackTest : public PhysicsTest {
protected:
  void SetUp() override {
    // The base set-up resets the world, so it has to run before the slabs are made. They are 0.5
    // thick, with tops at y = 4.25, 3.25, 2.25 and 0.25.
    PhysicsTest::SetUp();
    Box("trigger", {0, 4, 0}, {4, 0.5f, 4}, Layers::kDefault, true);
    Box("hidden", {0, 3, 0}, {4, 0.5f, 4}, 31);
    Box("obstacle", {0, 2, 0}, {4, 0.5f, 4}, Layers::kDefault);
    Box("floor", {0, 0, 0}, {4, 0.5f, 4}, Layers::kFloor);
  }
};

TEST_F(StackTest, RaysSeeOnlyNonTriggersInTheMask) {
  struct Case {
    int mask;
    std::vector<std::string> all_hits; // nearest first
  };
  const Case cases[] = {
      {Layers::kAllLayers, {"obstacle", "floor"}},
      {Physics::LayerToMask(Layers::kFloor), {"floor"}},
      {Physics::LayerToMask(Layers::kDefault), {"obstacle"}},
      {Physics::LayerToMask(31), {}},
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 20.0f, c.mask)), c.all_hits);
    RaycastHit hit;
    // The direction is 5 long here, yet the first hit must be the same as for the unit direction
    // above.
    bool any = Physics::Raycast({0, 10, 0}, {0, -5, 0}, hit, 20.0f, c.mask);
    ASSERT_EQ(any, !c.all_hits.empty());
    if (any) {
      EXPECT_EQ(hit.game_object->name(), c.all_hits.front());
    }
  }
}

TEST_F(StackTest, FirstHitCarriesPointNormalDistanceAndLayer) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.game_object->name(), "obstacle");
  // The slab's top is at 2 + 0.25 = 2.25, which is 10 - 2.25 = 7.75 from the start. The trigger
  // and the layer-31 slab lie above it and are passed over.
  EXPECT_NEAR(hit.point.y, 2.25f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(hit.layer, Layers::kDefault);
  EXPECT_EQ(hit.rigidbody, nullptr);

  // A length of 7 ends at y = 3, already past the tops of the trigger and the hidden slab, so
  // neither counts as a hit.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 7.0f)) << "stops short of the slab";
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}, hit)) << "a zero direction hits nothing";
  // A ray that starts inside a collider does not see that collider.
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.game_object->name(), "floor");
}

TEST_F(StackTest, OverlapsUseTheSameRules) {
  // A tall box through the whole stack.
  struct Case {
    int mask;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {Layers::kAllLayers, {"floor", "obstacle"}},
      {Physics::LayerToMask(Layers::kFloor), {"floor"}},
      {Physics::LayerToMask(31), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    // The second argument holds half lengths: 3 takes the box from y = -1 to 5, through all four
    // slabs. Read as full lengths it would end at 0.5, above the floor.
    EXPECT_EQ(Names(Physics::OverlapBox({1, 2, 1}, {0.5f, 3, 0.5f}, glm::quat(1, 0, 0, 0), c.mask)),
              c.found);
    // The sphere spans y -0.5 to 2.5 and so meets just the obstacle and the floor; the trigger and
    // the hidden slab are tested by the box.
    EXPECT_EQ(Names(Physics::OverlapSphere({1, 1, 1}, 1.5f, c.mask)), c.found);
  }
  EXPECT_TRUE(Physics::OverlapSphere({10, 1, 10}, 1.0f).empty());
}

TEST_F(StackTest, TheCollisionMatrixDoesNotHideObjectsFromQueries) {
  // Turns off floor collisions with layers 0 to 30, its own included. Queries do not consult this
  // matrix, so the floor must still be found after the step.
  for (int layer = 0; layer < 31; ++layer) Physics::IgnoreLayerCollision(Layers::kFloor, layer);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kFloor, 0));
  Steps(1);
  EXPECT_EQ(Names(Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 20.0f,
                                      Physics::LayerToMask(Layers::kFloor))),
            (std::vector<std::string>{"floor"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({1, 0, 1}, 0.5f, Physics::LayerToMask(Layers::kFloor))),
            (std::vector<std::string>{"floor"}));
}

TEST_F(PhysicsTest, BodyPartsAreFoundByTheirOwnLayer) {
  engine::World::Get().BeginBatch();
  GameObject* body = GameObject::Create("body");
  body->transform().SetPosition({0, 1, 0});
  body->AddComponent<engine::Rigidbody>()->use_gravity = false;
  body->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  // The hat has no Rigidbody of its own, so its collider joins the parent's body, while its layer
  // and game object stay its own.
  GameObject* hat = GameObject::Create("hat", &body->transform());
  hat->SetLayer(Layers::kWater);
  hat->transform().SetLocalPosition({0, 2, 0});
  hat->AddComponent<engine::BoxCollider>();
  engine::World::Get().EndBatch();
  EXPECT_EQ(physics->BodyCount(), 1u);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.game_object->name(), "hat");
  EXPECT_EQ(hit.rigidbody, body->GetComponent<engine::Rigidbody>());
  // The same ray with the default mask passes through the hat and reaches the sphere, whose top is
  // at 1 + 0.5 = 1.5.
  ASSERT_TRUE(
      Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f, Physics::LayerToMask(Layers::kDefault)));
  EXPECT_EQ(hit.game_object->name(), "body");
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 3, 0}, 0.2f)), (std::vector<std::string>{"hat"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 3, 0}, 0.2f, Physics::LayerToMask(Layers::kDefault))),
            (std::vector<std::string>{}));
}

TEST_F(PhysicsTest, MovedStaticCollidersAndChangedSizesAreSeenAfterTheStep) {
  GameObject* wall = Box("wall", {0, 0, 0}, {1, 1, 1});
  wall->transform().SetPosition({5, 0, 0});
  // A plain field write is enough here because the wall has not been through a step yet; later on
  // it needs ShapeChanged().
  wall->GetComponent<engine::BoxCollider>()->size = {1, 4, 1};
  Steps(1);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);

  // From here on there are no steps: enabling, disabling and the trigger setter must reach queries
  // at once.
  wall->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit)) << "a disabled collider is gone";
  wall->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  wall->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  EXPECT_FALSE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit)) << "now a trigger";
  wall->GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
  EXPECT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
}

// Static colliders are followed by change, not checked every step: after
// their first step, a moved parent, a layer change, a setter and a written
// field followed by ShapeChanged() must all still reach the world.
TEST_F(PhysicsTest, StaticCollidersFollowChangesAfterTheirFirstStep) {
  GameObject* yard = GameObject::Create("yard");
  GameObject* post = Box("post", {0, 0, 0}, {1, 1, 1});
  post->transform().SetParent(&yard->transform());
  GameObject* other = Box("other", {20, 0, 0}, {1, 1, 1});
  Steps(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));

  // Moves the parent and leaves the post's own transform alone; the post must follow to x = 3.
  yard->transform().SetPosition({3, 0, 0});
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit)) << "moved with its parent";
  ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.game_object, post);

  post->SetLayer(Layers::kFloor);
  Steps(1);
  EXPECT_FALSE(
      Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit, 100.0f, Physics::LayerToMask(Layers::kDefault)))
      << "left the default layer";
  EXPECT_TRUE(
      Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit, 100.0f, Physics::LayerToMask(Layers::kFloor)));

  // SetSize needs no ShapeChanged(), unlike the written centre below. Half of 6 puts the top at 3,
  // and the raised box ends at 2 + 0.5 = 2.5.
  post->GetComponent<engine::BoxCollider>()->SetSize({1, 6, 1});
  auto* box = other->GetComponent<engine::BoxCollider>();
  box->center = {0, 2, 0};
  box->ShapeChanged();
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f) << "taller";
  ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f) << "raised by its centre";

  // An unmoved collider beside them is untouched and still there.
  other->transform().SetPosition({20, 0, 0});
  Steps(1);
  EXPECT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit));
}

// The world forgets the transforms it followed when it goes: moving them
// afterwards tells nobody.
TEST_F(PhysicsTest, AWorldThatGoesStopsFollowingItsColliders) {
  GameObject* post = Box("post", {0, 0, 0}, {1, 1, 1});
  Steps(1);
  // The world is taken out of the system list before it is destroyed, as in TearDown, so the list
  // does not keep a pointer to a dead object.
  engine::World::Get().RemoveSystem(physics.get());
  physics.reset();
  EXPECT_EQ(post->transform().Watcher(), nullptr);
  post->transform().SetPosition({1, 0, 0});
  post->SetLayer(Layers::kFloor);
  physics = std::make_unique<engine::PhysicsWorld>(); // takes the post in again
  engine::World::Get().AddSystem(physics.get());
  Steps(1);
  RaycastHit hit;
  EXPECT_TRUE(
      Physics::Raycast({1, 10, 0}, {0, -1, 0}, hit, 100.0f, Physics::LayerToMask(Layers::kFloor)));
}

TEST_F(PhysicsTest, MeshCollidersAreHitByTriangle) {
  engine::LogCapture log;
  // A 4 x 4 floor of two triangles, plus one naming a vertex that is not there.
  auto mesh = engine::CollisionMesh::Create({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}},
                                            {0, 1, 2, 0, 2, 3, 0, 2, 9}, "floor.json");
  EXPECT_TRUE(log.Contains("floor.json")) << "the bad triangle is named";
  EXPECT_EQ(mesh->TriangleCount(), 2u);

  engine::World::Get().BeginBatch();
  GameObject* floor = GameObject::Create("floor");
  floor->SetLayer(Layers::kFloor);
  // Scaled by 2 and placed at x = 10, the 4-wide mesh covers x 6 to 14 and z -4 to 4 at height 1.
  // So x = 12 hits and x = 15 misses.
  floor->transform().SetPosition({10, 1, 0});
  floor->transform().SetLocalScale({2, 1, 2});
  auto* collider = floor->AddComponent<engine::MeshCollider>();
  collider->SetMesh(mesh);
  engine::World::Get().EndBatch();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({12, 5, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, collider);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << "faces the ray";
  EXPECT_GE(hit.triangle_index, 0);
  ASSERT_TRUE(Physics::Raycast({12, -5, 1}, {0, 1, 0}, hit)) << "seen from below too";
  EXPECT_FALSE(Physics::Raycast({15, 5, 0}, {0, -1, 0}, hit)) << "past the scaled edge";

  EXPECT_NEAR(collider->WorldBounds().extents.x, 4.0f, 1e-4f);
  EXPECT_NEAR(collider->ClosestPoint({10, 3, 0}).y, 1.0f, 1e-4f);
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  collider->AppendTriangles(vertices, indices);
  // Two triangles of three indices; the rejected one leaves no trace.
  EXPECT_EQ(indices.size(), 6u);
}

} // namespace
