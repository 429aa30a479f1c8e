// Bodies driven by velocity, the layer collision matrix and contact calls.

#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace {

using engine::GameObject;
using engine::Layers;
using engine::Physics;
using engine::Rigidbody;
using physics_test::ContactLog;
using physics_test::Driver;
using physics_test::PhysicsTest;
using Events = std::vector<std::string>;

// Steps small scenes through the physics world and checks where bodies end up and which contact
// calls they cause. Tests build objects with the fixture's helpers or by hand, then read back
// transforms, counts, ray hits or logged events. A step is 0.02 s, so steps times 0.02 times speed
// gives the free travel to compare with. Event lists are compared whole, so an extra, missing or
// reordered call fails too.
constexpr int kPlayerLayer = 8;

TEST_F(PhysicsTest, VelocityDrivenBodyStopsAtAWall) {
  Box("wall", {3, 1, 0}, {0.5f, 3, 4});
  GameObject* walker = Walker("walker", {0, 1, 0});
  auto* log = walker->AddComponent<ContactLog>();
  walker->AddComponent<Driver>()->velocity = {5, 0, 0};
  // 100 steps are 2 s, enough for 10 units at speed 5, so only the wall can explain a stop near x
  // = 2.35: the wall's near face at 3 - 0.25, less the capsule radius of 0.4.
  Steps(100);
  float x = walker->transform().Position().x;
  EXPECT_LT(x, 3.0f - 0.25f - 0.4f + 0.05f) << "went into the wall";
  EXPECT_GT(x, 3.0f - 0.25f - 0.4f - 0.1f) << "stopped short";
  EXPECT_NEAR(walker->transform().Position().y, 1.0f, 1e-3f) << "no gravity of its own";
  EXPECT_NEAR(std::abs(walker->transform().Rotation().w), 1.0f, 1e-4f) << "rotation is locked";
  // The driver keeps pushing into the wall, yet the enter call must come once for the whole
  // contact, not once per step.
  EXPECT_EQ(log->events, (Events{"CollisionEnter wall"}));
  EXPECT_LT(walker->GetComponent<Rigidbody>()->Velocity().x, 0.5f);

  // Turned through the body, it keeps the new rotation.
  walker->GetComponent<Rigidbody>()->MoveRotation(
      glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  walker->GetComponent<Driver>()->velocity = {-5, 0, 0};
  Steps(10);
  EXPECT_NEAR(std::abs(glm::dot(walker->transform().Rotation(),
                                glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)))),
              1.0f, 1e-4f);
  EXPECT_EQ(log->events, (Events{"CollisionEnter wall", "CollisionExit wall"}));
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThrough) {
  Physics::IgnoreLayerCollision(kPlayerLayer, Layers::kWaterObstacle);
  Box("shore", {2, 1, 0}, {0.5f, 3, 20}, Layers::kWaterObstacle);
  Box("wall", {6, 1, 0}, {0.5f, 3, 20}, Layers::kDefault);
  GameObject* player = Walker("player", {0, 1, 0}, kPlayerLayer);
  player->AddComponent<Driver>()->velocity = {5, 0, 0};
  // The cow keeps the default layer, which the ignored pair does not name. It walks 5 units aside
  // in z, clear of the player, and still faces both boxes, which reach from z = -10 to 10.
  GameObject* cow = Walker("cow", {0, 1, 5});
  cow->AddComponent<Driver>()->velocity = {5, 0, 0};
  // 3 s would carry both 15 units. The player should halt at 6 - 0.25 - 0.4 = 5.35 and the cow at
  // 2 - 0.25 - 0.4 = 1.35.
  Steps(150);
  EXPECT_GT(player->transform().Position().x, 5.0f) << "through the shore";
  EXPECT_LT(player->transform().Position().x, 6.0f) << "but not the wall";
  EXPECT_LT(cow->transform().Position().x, 2.0f) << "the shore stops others";
}

TEST_F(PhysicsTest, TriggersReportEnterAndExitButQueriesMissThem) {
  GameObject* zone = Box("zone", {3, 1, 0}, {1, 3, 3}, Layers::kDefault, true);
  auto* zone_log = zone->AddComponent<ContactLog>();
  GameObject* walker = Walker("walker", {0, 1, 0});
  auto* walker_log = walker->AddComponent<ContactLog>();
  walker->AddComponent<Driver>()->velocity = {5, 0, 0};

  // At z = 0.8 the ray passes beside the walker, whose radius is 0.4, but straight through the
  // zone, which spans z -1.5 to 1.5.
  EXPECT_FALSE(Physics::Raycast({-1, 1, 0.8f}, {1, 0, 0}, 10.0f)) << "the zone is a trigger";
  // The capsule touches the zone from x = 2.1 to 3.9. After 36 steps it is at about 3.6, so the
  // exit has not come yet.
  Steps(36); // inside at about 0.4 s
  EXPECT_EQ(zone_log->events, (Events{"TriggerEnter walker"}));
  EXPECT_EQ(walker_log->events, (Events{"TriggerEnter zone"}));
  Steps(60);
  EXPECT_GT(walker->transform().Position().x, 4.0f) << "triggers do not block";
  EXPECT_EQ(zone_log->events, (Events{"TriggerEnter walker", "TriggerExit walker"}));
  EXPECT_EQ(walker_log->events, (Events{"TriggerEnter zone", "TriggerExit zone"}));
}

// A zone put down around a body that stands still (a placed construction,
// a zone switched on) is met without the body moving.
TEST_F(PhysicsTest, AZonePlacedAroundAStillBodyIsEntered) {
  GameObject* walker = Walker("walker", {0, 1, 0});
  auto* walker_log = walker->AddComponent<ContactLog>();
  Steps(3);
  GameObject* zone = Box("zone", {0, 1, 0}, {3, 3, 3}, Layers::kDefault, true);
  Steps(2);
  EXPECT_EQ(walker_log->events, (Events{"TriggerEnter zone"}));
  GameObject::Destroy(zone);
  Steps(2);
  EXPECT_EQ(walker_log->events, (Events{"TriggerEnter zone"})) << "a destroyed zone tells nothing";
}

TEST_F(PhysicsTest, DisablingAColliderInsideATriggerEndsTheContact) {
  GameObject* zone = Box("zone", {0, 1, 0}, {3, 3, 3}, Layers::kDefault, true);
  auto* zone_log = zone->AddComponent<ContactLog>();
  GameObject* walker = Walker("walker", {0, 1, 0});
  GameObject* other = Walker("other", {0.5f, 1, 0.5f});
  Steps(2);
  EXPECT_EQ(zone_log->events, (Events{"TriggerEnter walker", "TriggerEnter other"}));

  // Disabling and destroying end the overlap differently: the disabled collider's object still
  // exists, so the zone gets an exit call for it, while the destroyed one yields none.
  walker->GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
  GameObject::Destroy(other); // gone: nothing to report it with
  Steps(2);
  EXPECT_EQ(zone_log->events,
            (Events{"TriggerEnter walker", "TriggerEnter other", "TriggerExit walker"}));
  EXPECT_EQ(physics->ColliderCount(), 1u) << "only the zone is left";
}

TEST_F(PhysicsTest, KinematicSwitchAndTeleport) {
  GameObject* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20}, Layers::kFloor);
  (void)floor;
  GameObject* crate = Walker("crate", {0, 1, 0});
  auto* body = crate->GetComponent<Rigidbody>();
  body->use_gravity = true;
  Steps(60);
  // The floor's top is at y = 0 and the capsule is 1.8 tall and kept upright, so it rests with its
  // centre at 0.9.
  EXPECT_NEAR(crate->transform().Position().y, 0.9f, 0.05f) << "fell onto the floor";

  body->SetKinematic(true);
  body->SetVelocity({5, 0, 0});
  Steps(10);
  EXPECT_NEAR(crate->transform().Position().x, 0.0f, 1e-4f) << "a kinematic body ignores velocity";
  body->MovePosition({4, 3, 0});
  Steps(30);
  EXPECT_NEAR(crate->transform().Position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(crate->transform().Position().y, 3.0f, 1e-4f) << "no gravity while kinematic";

  body->SetKinematic(false);
  Steps(60);
  EXPECT_NEAR(crate->transform().Position().y, 0.9f, 0.05f) << "physical again";
  // SetPosition has to jump about 8 units within a single step, where MovePosition was given 30.
  body->SetPosition({-4, 0.9f, 0});
  Steps(1);
  EXPECT_NEAR(crate->transform().Position().x, -4.0f, 0.01f) << "teleported";
}

TEST_F(PhysicsTest, GravityIsTheBodysChoice) {
  GameObject* falling = Walker("falling", {0, 10, 0});
  falling->GetComponent<Rigidbody>()->use_gravity = true;
  GameObject* floating = Walker("floating", {5, 10, 0});
  Steps(50);
  EXPECT_LT(falling->transform().Position().y, 6.0f);
  EXPECT_NEAR(floating->transform().Position().y, 10.0f, 1e-4f);
}

TEST_F(PhysicsTest, CollidersAddedBeforeOrAfterTheirBodyJoinIt) {
  // Inside the batch the collider is added before the body; b gets them the other way round and
  // outside a batch. Both orders must end with one body and one collider each.
  engine::World::Get().BeginBatch();
  GameObject* a = GameObject::Create("a");
  a->AddComponent<engine::SphereCollider>();
  a->AddComponent<Rigidbody>()->use_gravity = false;
  engine::World::Get().EndBatch();
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Rigidbody>()->use_gravity = false;
  b->AddComponent<engine::SphereCollider>();
  EXPECT_EQ(physics->BodyCount(), 2u);
  EXPECT_EQ(physics->ColliderCount(), 2u);
  engine::RaycastHit hit;
  for (GameObject* o : {a, b}) {
    o->transform().SetPosition(o == a ? glm::vec3(0, 0, 0) : glm::vec3(3, 0, 0));
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(o->transform().Position() + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, o->GetComponent<Rigidbody>());
  }
  // Without its body the collider stays, static.
  a->GetComponent<Rigidbody>()->SetEnabled(false);
  EXPECT_EQ(physics->BodyCount(), 1u);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.game_object, a);
}

TEST_F(PhysicsTest, BoundsAndClosestPoints) {
  engine::World::Get().BeginBatch();
  GameObject* o = GameObject::Create("o");
  o->transform().SetPosition({1, 2, 3});
  o->transform().SetLocalScale({2, 2, 2});
  o->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  auto* box = o->AddComponent<engine::BoxCollider>();
  // Scaled by 2 the box is 2 x 2 x 4, and the quarter turn about y puts its half lengths at 2 on x
  // and 1 on z. So from x = 10 the nearest point is at 1 + 2 = 3.
  box->size = {1, 1, 2};
  auto* sphere = o->AddComponent<engine::SphereCollider>();
  sphere->center = {0, 1, 0};
  auto* capsule = o->AddComponent<engine::CapsuleCollider>();
  capsule->direction = 0;
  engine::World::Get().EndBatch();

  engine::Bounds b = box->WorldBounds();
  EXPECT_NEAR(b.extents.x, 2.0f, 1e-4f) << "the long side turned onto x";
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
  EXPECT_NEAR(b.center.y, 2.0f, 1e-4f);
  EXPECT_NEAR(box->ClosestPoint({10, 2, 3}).x, 3.0f, 1e-4f);
  EXPECT_EQ(box->ClosestPoint({1, 2, 3}), glm::vec3(1, 2, 3)) << "inside";

  // The offset of 1 is doubled and the turn about y leaves it alone, so the centre is at 2 + 2 = 4
  // and the top, with a scaled radius of 1, at 5.
  EXPECT_NEAR(sphere->WorldBounds().center.y, 4.0f, 1e-4f) << "centre offset scaled";
  EXPECT_NEAR(sphere->WorldBounds().extents.x, 1.0f, 1e-4f);
  EXPECT_NEAR(sphere->ClosestPoint({1, 10, 3}).y, 5.0f, 1e-4f);

  // A capsule along local x, turned to world z: 4 long, radius 1.
  EXPECT_NEAR(capsule->WorldBounds().extents.z, 2.0f, 1e-4f);
  EXPECT_NEAR(capsule->WorldBounds().extents.x, 1.0f, 1e-4f);
  glm::vec3 p = capsule->ClosestPoint({1, 2, 10});
  EXPECT_NEAR(p.z, 5.0f, 1e-4f);
}

} // namespace
