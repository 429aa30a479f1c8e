// PhysicsTool: ground under a body (flat, sloped, only itself below), ground
// under a point through a roof, layers below, and the layer mask helpers.

#include "engine/core/mathf.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/physics_tool.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace fk_test {
namespace {

using Furrowkin::PhysicsTool;

// A layer number, not a mask; the queries below take 1 << kFloor.
constexpr int kFloor = engine::Layers::kFloor;

class PhysicsToolTest : public physics_test::PhysicsTest {
protected:
  // A body whose own collider reaches below its centre, standing at `position`.
  engine::GameObject* Body(glm::vec3 position) {
    engine::GameObject* body = Walker("Body", position);
    return body;
  }
};

TEST_F(PhysicsToolTest, DetectGroundOverFlatGroundAndSlopes) {
  struct Case {
    float slope_degrees;
    float expected_distance;
  };
  // The body's centre is at y 0.5 and the flat ground's top at y 0, so the signed distance is 0 -
  // 0.5 = -0.5: ground below the centre counts as negative.
  const Case cases[] = {{0.0f, -0.5f}, {20.0f, -0.5f}};
  for (const Case& c : cases) {
    // Both cases build their ground and body in the same place, so the flat ground has to be gone
    // before the sloped one is tested.
    engine::World::Get().Reset();
    engine::GameObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, kFloor);
    ground->transform().SetEulerAngles({c.slope_degrees, 0, 0});
    engine::GameObject* body = Body({0, 0.5f, 0});
    physics->SyncTransforms();

    float distance = 1.0f;
    glm::vec3 normal(0.0f);
    ASSERT_TRUE(PhysicsTool::DetectGround(body->transform(), {0, 0.5f, 0}, 1.0f, 0.3f, 1 << kFloor,
                                          distance, normal))
        << c.slope_degrees;
    float tilt = engine::mathf::Angle(normal, engine::mathf::kUp);
    EXPECT_NEAR(tilt, c.slope_degrees, 0.5f);
    if (c.slope_degrees == 0.0f) {
      EXPECT_NEAR(distance, c.expected_distance, 1e-4f);
    } else {
      // The angle to up alone would also accept a lean to the wrong side; the dot product with the
      // ground's own up pins the direction.
      EXPECT_NEAR(glm::dot(normal, ground->transform().Up()), 1.0f, 1e-3f)
          << "leans with the slope";
      // The box turns about its centre at y -0.5, so its top under the body lies at about -0.5 +
      // 0.5 / cos 20 = 0.03, within the tolerance of 0.05.
      EXPECT_NEAR(distance, c.expected_distance, 0.05f) << "the ground rises as much as it falls";
    }
  }
}

TEST_F(PhysicsToolTest, DetectGroundIgnoresTheBodyItselfAndOtherLayers) {
  engine::GameObject* body = Body({0, 2, 0});
  // Only the body's own capsule (and a child of it) below: not ground.
  engine::GameObject* foot = Box("Foot", {0, 1.2f, 0}, {1, 0.2f, 1});
  foot->transform().SetParent(&body->transform());
  physics->SyncTransforms();
  float distance = 7.0f;
  glm::vec3 normal(0.0f);
  EXPECT_FALSE(PhysicsTool::DetectGround(body->transform(), {0, 2, 0}, 3.0f, 0.2f,
                                         engine::Layers::kAllLayers, distance, normal));
  // A miss still writes both outputs: the distance goes from 7 to 0 and the normal from zero to
  // straight up.
  EXPECT_EQ(distance, 0.0f);
  EXPECT_EQ(normal, glm::vec3(0, 1, 0));

  // Ground on a layer outside the mask does not count either.
  Box("Water", {0, -0.5f, 0}, {20, 1, 20}, engine::Layers::kWater);
  physics->SyncTransforms();
  // The water's top at y 0 is within reach of the point at y 0.5, so the mask alone decides here.
  EXPECT_FALSE(PhysicsTool::DetectGround(body->transform(), {0, 0.5f, 0}, 2.0f, 0.2f, 1 << kFloor,
                                         distance, normal));
}

TEST_F(PhysicsToolTest, GroundPositionUnderARoof) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, kFloor);
  Box("Roof", {0, 3, 0}, {4, 0.2f, 4}, engine::Layers::kDefault);
  physics->SyncTransforms();

  glm::vec3 pos(9.0f);
  // The search comes from above and stops at the first surface, the roof's top at 3 + 0.1 = 3.1.
  // The mask does not let it pass through other layers; it only decides the result, and the point
  // is written either way.
  EXPECT_FALSE(PhysicsTool::FindGroundPosition({0, 0, 0}, 10.0f, 1 << kFloor, pos));
  EXPECT_NEAR(pos.y, 3.1f, 1e-4f) << "the roof's point, though its layer is not ground";
  EXPECT_TRUE(PhysicsTool::FindGroundPosition({0, 0, 0}, 10.0f, pos));
  // The roof covers x -2 to 2, so at x 5 the ground is the first thing hit.
  EXPECT_TRUE(PhysicsTool::FindGroundPosition({5, 0, 0}, 10.0f, 1 << kFloor, pos));
  EXPECT_NEAR(pos.y, 0.0f, 1e-4f);
  EXPECT_FALSE(PhysicsTool::FindGroundPosition({50, 0, 0}, 10.0f, pos));
  EXPECT_EQ(pos, glm::vec3(0.0f)) << "nothing hit: the zero point";

  // Unlike the single search above, this one goes on past the roof and reports the ground's layer
  // as well.
  std::vector<int> layers = PhysicsTool::DetectGroundLayers({0, 5, 0}, 10.0f);
  EXPECT_EQ(layers, (std::vector<int>{engine::Layers::kDefault, kFloor}));
}

TEST_F(PhysicsToolTest, RaysReachAsFarAsTheirDirection) {
  Box("Wall", {0, 0, 5}, {4, 4, 1});
  physics->SyncTransforms();
  engine::RaycastHit hit;
  // The length of the direction is the reach. The wall's near face is at z 5 - 0.5 = 4.5, so a
  // length of 4 falls short and 5 hits; a zero direction hits nothing. The hit distance is in
  // world units, not a fraction of the ray.
  EXPECT_FALSE(PhysicsTool::RaycastCollision({0, 0, 0}, {0, 0, 4}, hit));
  EXPECT_TRUE(PhysicsTool::RaycastCollision({0, 0, 0}, {0, 0, 5}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_FALSE(PhysicsTool::RaycastCollision({0, 0, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(PhysicsTool::RaycastCollisionLayer({0, 0, 0}, {0, 0, 9}, 1 << kFloor, hit));
}

TEST(PhysicsToolMasks, LayersAndMasks) {
  // The layers come back from the highest bit down.
  EXPECT_EQ(PhysicsTool::LayerMaskToLayers((1 << 0) | (1 << 4) | (1 << 9)),
            (std::vector<int>{9, 4, 0}));
  // Layer 31 is refused even by a mask with every bit set; 30 is the highest of the two that
  // passes.
  EXPECT_FALSE(PhysicsTool::IsLayerInLayerMask(31, -1));
  EXPECT_TRUE(PhysicsTool::IsLayerInLayerMask(30, -1));
  EXPECT_FALSE(PhysicsTool::IsLayerInLayerMask(4, 1 << 5));
  // The shift count wraps at 32: 33 acts as 1, and 1 << 1 is 2.
  EXPECT_EQ(PhysicsTool::LayerToLayerMask(33), 2);
  EXPECT_TRUE(PhysicsTool::IsAnyLayerInLayerMask({3, 9}, 1 << 9));
  EXPECT_FALSE(PhysicsTool::IsAnyLayerInLayerMask({}, -1));
  // Only a normal that points down is turned round; a level one, with y 0, stays as it is.
  EXPECT_EQ(PhysicsTool::FlipNormalUp({0, -1, 0}), glm::vec3(0, 1, 0));
  EXPECT_EQ(PhysicsTool::FlipNormalUp({1, 0, 0}), glm::vec3(1, 0, 0));
}

} // namespace
} // namespace fk_test
