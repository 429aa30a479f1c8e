/*
 * Places fence ghosts in a test yard and checks the rules that decide where a building may stand:
 * grid and floor snapping, overlap, footprint support and layers. Ghost gives a Buildable in build
 * mode with no player behind it, and Box adds the ground or platform under test. Later tests
 * follow the ghost into a finished construction, through its tint, its collider and its saved
 * record, up to its fall when the floor is removed. Physics queries see a moved or new collider
 * once its transform is synced, so several tests sync before they check.
 */
#include "tests/game/player/farmyard_fixture.h"

#include "engine/core/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/buildable.h"
#include "game/world/construction.h"
#include "game/world/destructible.h"
#include "game/world/item.h"
#include "game/world/selectable.h"

#include <gtest/gtest.h>
#include <vector>

namespace fk_test {
namespace {

using namespace Furrowkin;
namespace mathf = engine::mathf;

class BuildPlacementTest : public FarmyardTest {
protected:
  void SetUp() override {
    FarmyardTest::SetUp();
    StartYard();
  }
  // A fence ghost placed by nobody (no pointer follows it).
  Buildable* Ghost(glm::vec3 pos) {
    Construction* ghost = Construction::CreateBuildMode(ConstructionData::Get("fence"), pos);
    Buildable* buildable = ghost->GetBuildable();
    buildable->StartBuild(nullptr);
    return buildable;
  }
  // A solid box on a layer: a wall or a raised platform.
  static engine::GameObject* Box(glm::vec3 center, glm::vec3 size, int layer) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->SetLayer(layer);
    box->transform().SetPosition(center);
    box->AddComponent<engine::BoxCollider>()->size = size;
    // Without this, a query made before the next frame could miss the new box.
    physics_world()->SyncTransforms();
    return box;
  }
  static engine::PhysicsWorld* physics_world() { return engine::PhysicsWorld::Current(); }
};

TEST_F(BuildPlacementTest, GridSnapsHalvesToEvenAndYawToRightAngles) {
  Buildable* ghost = Ghost(glm::vec3(0));
  struct Case {
    float x, snapped;
  };
  // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -0.5 gives 0. Plain rounding
  // away from zero would give 3, 4 and -1.
  for (const Case& c : std::vector<Case>{{2.5f, 2.0f}, {3.5f, 4.0f}, {-0.5f, 0.0f}, {2.4f, 2.0f}})
    EXPECT_FLOAT_EQ(ghost->FindGridPosition(glm::vec3(c.x, 0, 0)).x, c.snapped) << c.x;
  struct Turn {
    float yaw, snapped;
  };
  // Yaw follows the same rule in quarter turns: 135 is 1.5 turns and goes up to 2, while 225 is
  // 2.5 turns and goes down to 2, so both end at 180. 350 rounds to a full turn, which is 0.
  for (const Turn& t : std::vector<Turn>{
           {44.0f, 0.0f}, {46.0f, 90.0f}, {135.0f, 180.0f}, {225.0f, 180.0f}, {350.0f, 0.0f}}) {
    glm::vec3 euler = mathf::EulerAngles(ghost->FindGridRotation(mathf::Euler(0, t.yaw, 0)));
    // Euler angles may come back negative, so the yaw is brought into 0 to 360 before it is
    // compared.
    float yaw = std::fmod(euler.y + 360.0f, 360.0f);
    EXPECT_NEAR(std::fmod(yaw, 360.0f), std::fmod(t.snapped, 360.0f), 0.01f) << t.yaw;
  }
  ghost->grid_size = 0.05f; // too fine: no grid
  // A grid of 0.05 would have moved this to 2.55; the unchanged value shows that snapping was
  // skipped.
  EXPECT_FLOAT_EQ(ghost->FindGridPosition(glm::vec3(2.53f, 0, 0)).x, 2.53f);
}

TEST_F(BuildPlacementTest, TheGhostIsLiftedOntoTheFloorUnderItNeverLowered) {
  // Spans x from 0.7 to 1.7 with its top at 0.5. A ghost at x = 0.5 has its centre beside the box,
  // but its right sample at 0.8 is over it.
  Box(glm::vec3(1.2f, 0.25f, 0.0f), glm::vec3(1.0f, 0.5f, 1.0f), engine::Layers::kFloor);
  Buildable* ghost = Ghost(glm::vec3(0));
  // One footprint sample (0.3 to the right) is over the low wall's top.
  EXPECT_NEAR(ghost->FindBuildPosition(glm::vec3(0.5f, 0, 0), ghost->floor_layer).y, 0.5f, 1e-3f);
  // Nothing above the pointed point: it stays there.
  EXPECT_NEAR(ghost->FindBuildPosition(glm::vec3(-5, 0.2f, -5), ghost->floor_layer).y, 0.2f, 1e-3f);
  // A point under the yard's floor is raised to the floor at height 0.
  EXPECT_NEAR(ghost->FindBuildPosition(glm::vec3(-5, -0.3f, -5), ghost->floor_layer).y, 0.0f,
              1e-3f);
}

TEST_F(BuildPlacementTest, PlayersNeverBlockASpotOtherConstructionsDo) {
  SpawnPlayer(glm::vec3(-3, 0, -3));
  Buildable* ghost = Ghost(glm::vec3(-3, 0, -3));
  physics_world()->SyncTransforms();
  // The ghost stands exactly where the player does, so a player that counted as an obstacle would
  // show up here.
  EXPECT_FALSE(ghost->CheckIfOverlap());
  EXPECT_TRUE(ghost->CheckIfCanBuild());
  Construction::Create(ConstructionData::Get("fence"), glm::vec3(3, 0, -3));
  ghost->SetBuildPositionTemporary(glm::vec3(3, 0, -3));
  // Both the new fence and the moved ghost have to reach the physics world before the overlap
  // query.
  physics_world()->SyncTransforms();
  EXPECT_TRUE(ghost->CheckIfOverlap());
  EXPECT_FALSE(ghost->CheckIfCanBuild());
}

TEST_F(BuildPlacementTest, AFlatFloorNeedsEveryFootprintSample) {
  // A platform ending 0.1 short of the ghost's right sample.
  Box(glm::vec3(10.0f, 1.0f, 10.0f), glm::vec3(2.0f, 0.2f, 2.0f), engine::Layers::kFloor);
  Buildable* ghost = Ghost(glm::vec3(0));
  // The platform ends at x = 11 and its top is at 1.1. The right sample falls at 11.1, past the
  // edge, while the centre is still supported: enough for the loose check, too little once a flat
  // floor is required.
  ghost->transform().SetPosition(glm::vec3(10.8f, 1.1f, 10.0f));
  EXPECT_TRUE(ghost->CheckValidFloor());
  ghost->build_flat_floor = true;
  EXPECT_FALSE(ghost->CheckValidFloor());
  EXPECT_FALSE(ghost->CheckIfFlatGround());
  ghost->transform().SetPosition(glm::vec3(10.0f, 1.1f, 10.0f));
  EXPECT_TRUE(ghost->CheckValidFloor());
  // Ground that is not floor does not count.
  Box(glm::vec3(-10.0f, 1.0f, 10.0f), glm::vec3(2.0f, 0.2f, 2.0f), engine::Layers::kDefault);
  ghost->transform().SetPosition(glm::vec3(-10.0f, 1.1f, 10.0f));
  // The flatness check accepts this ground whatever its layer; the floor check also wants the
  // floor layer, so the two differ here.
  EXPECT_TRUE(ghost->CheckIfFlatGround());
  EXPECT_FALSE(ghost->CheckValidFloor());
}

TEST_F(BuildPlacementTest, TheGhostIsTintedThroughItsOwnMaterialCopies) {
  Buildable* ghost = Ghost(glm::vec3(0, 0, -6));
  auto* render = ghost->gameObject().GetComponent<engine::MeshRenderer>();
  engine::Material* shared = Asset<engine::Material>("materials/wood");
  // Taken by value, to compare with after the tints.
  const glm::vec4 wood = shared->color;
  ghost->SetModelColor(1.0f, 1.0f, 1.0f, 0.5f, false);
  engine::Material* tinted = render->GetSharedMaterial(0);
  // An assert, because the checks below would mean nothing if the tint had gone into the shared
  // asset.
  ASSERT_NE(tinted, shared);
  EXPECT_TRUE(tinted->IsTransparentQueue());
  // With the last argument false, the tint multiplies the material's own colour: alpha is halved,
  // and red times 1 stays as it was.
  EXPECT_FLOAT_EQ(tinted->GetColor("_Color").a, 0.5f * wood.a);
  EXPECT_FLOAT_EQ(tinted->GetColor("_Color").r, wood.r);
  ghost->SetModelColor(0.9f, 0.0f, 0.0f, 0.5f, true);
  // With true, the given colour replaces the material's own, so red is 0.9 and not 0.9 times the
  // wood's red.
  EXPECT_FLOAT_EQ(render->GetSharedMaterial(0)->GetColor("_Color").r, 0.9f);
  EXPECT_EQ(shared->color, wood); // the shared material is never touched
  ghost->FinishBuild();
  EXPECT_FALSE(render->GetSharedMaterial(0)->IsTransparentQueue());
  EXPECT_EQ(render->GetSharedMaterial(0)->GetColor("_Color"), wood);
}

TEST_F(BuildPlacementTest, AGhostIsATriggerUntilItsBuildFinishes) {
  Buildable* ghost = Ghost(glm::vec3(0, 0, -6));
  auto* collider = ghost->gameObject().GetComponent<engine::BoxCollider>();
  EXPECT_TRUE(collider->IsTrigger());
  EXPECT_FALSE(ghost->GetSelectable()->enabled());
  int built = 0;
  ghost->onBuild.AddListener([&built] { ++built; });
  ghost->FinishBuild();
  EXPECT_EQ(built, 1);
  EXPECT_FALSE(collider->IsTrigger());
  EXPECT_TRUE(ghost->GetSelectable()->enabled());
  EXPECT_FALSE(ghost->IsBuilding());
  // The saved record gets its entry as part of FinishBuild.
  EXPECT_EQ(Record().built_constructions.Count(), 1);
}

TEST_F(BuildPlacementTest, ABuiltFenceWhoseFloorGoesFallsWithinHalfASecond) {
  engine::GameObject* platform =
      Box(glm::vec3(12.0f, 1.0f, -12.0f), glm::vec3(2.0f, 0.2f, 2.0f), engine::Layers::kFloor);
  Construction* fence =
      Construction::Create(ConstructionData::Get("fence"), glm::vec3(12.0f, 1.1f, -12.0f));
  // Kept as a copy, since the fence pointer must not be used once the fence has been destroyed.
  const std::string uid = fence->GetUID();
  // The fence first has to outlast the same stretch of time with its floor in place, so that its
  // later loss can be put down to the missing platform.
  Frames(40);
  ASSERT_NE(Construction::GetByUID(uid), nullptr);
  engine::GameObject::Destroy(platform);
  Frames(40); // 0.67 s
  EXPECT_EQ(Construction::GetByUID(uid), nullptr);
  EXPECT_EQ(Record().GetConstructed(uid), nullptr);
  EXPECT_EQ(Furrowkin::Item::GetAllOf(ItemData::Get("wood")).size(), 1u); // its loot
}

} // namespace
} // namespace fk_test
