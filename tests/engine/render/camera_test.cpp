#include "engine/input/input.h"
#include "render_fixture.h"

#include <glm/geometric.hpp>

namespace {

using engine::Camera;

class CameraTest : public render_test::SceneTest {};

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
  Camera* cam = MakeCamera({3.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 2.0f});
  cam->field_of_view = 50.0f;
  const glm::vec3 points[] = {{0, 0, 2}, {4, 1, 7}, {-6, 0, 0}, {1.5f, 3, -2}};
  for (glm::vec3 p : points) {
    glm::vec3 s = cam->WorldToScreenPoint(p);
    ASSERT_GT(s.z, 0.0f);
    glm::vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_LT(glm::distance(back, p), 1e-3f) << p.x << "," << p.y << "," << p.z;
    // The ray through the point's pixel passes through the point.
    engine::Ray ray = cam->ScreenPointToRay(glm::vec2(s));
    glm::vec3 to = p - ray.origin;
    EXPECT_GT(glm::dot(glm::normalize(to), ray.direction), 0.99999f);
  }
}

TEST_F(CameraTest, ProjectionConventions) {
  // At the origin looking along +Z: the centre of the screen is straight ahead,
  // +X is right, +Y is up, and a point behind has a negative depth.
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(centre.x, 160.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 120.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 160.0f);
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 5}).y, 120.0f);
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f);
  // The top edge of the screen lies at half the vertical field of view.
  float tan_half = std::tan(engine::mathf::kDeg2Rad * 30.0f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 5 * tan_half, 5}).y, 240.0f, 1e-2f);
  // The view-projection matrix agrees with the conversions.
  glm::vec4 clip = cam->ViewProjectionMatrix() * glm::vec4(1, 0.5f, 5, 1);
  glm::vec3 s = cam->WorldToScreenPoint({1, 0.5f, 5});
  EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * 320.0f, s.x, 1e-2f);
  EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * 240.0f, s.y, 1e-2f);
}

TEST_F(CameraTest, PixelRectAndContains) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  EXPECT_EQ(cam->PixelRect(), glm::vec4(160, 0, 160, 240));
  EXPECT_TRUE(cam->ContainsScreenPoint({200, 10}));
  EXPECT_FALSE(cam->ContainsScreenPoint({100, 10}));
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 240.0f, 1e-3f);
}

TEST_F(CameraTest, MainCameraAndTheTapHook) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* a = MakeCamera({0, 0, 0}, {0, 0, 1});
  a->main = false;
  Camera* b = MakeCamera({0, 10, 0}, {0, 0, 1});
  EXPECT_EQ(Camera::Main(), b) << "marked main wins";
  b->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), a) << "else the first enabled";
  std::optional<glm::vec2> s = engine::Input::WorldToScreen({0, 0, 5});
  ASSERT_TRUE(s.has_value());
  EXPECT_NEAR(s->x, 160.0f, 1e-3f);
  EXPECT_FALSE(engine::Input::WorldToScreen({0, 0, -5}).has_value()) << "behind the camera";
  a->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_FALSE(engine::Input::WorldToScreen({0, 0, 5}).has_value());
}

} // namespace
