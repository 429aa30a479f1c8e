// Draws real pixels through the GL device (SDL's offscreen driver in the
// test run: an OpenGL ES 3.0 context) and reads them back.

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#define FK_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FK_LSAN 1
#endif
#endif
#ifdef FK_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using engine::PrimitiveType;
using engine::RenderSystem;

float Luminance(glm::vec4 c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class GlRenderTest : public render_test::SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
#ifdef FK_LSAN
    // The GL driver keeps allocations for the life of the process (some made
    // from its JIT code, which no suppression can name): not ours to check.
    __lsan_disable();
#endif
    engine::WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.hidden = true;
    options.vsync = false;
    renderer_ = RenderSystem::CreateWindowed(options);
    if (!renderer_) GTEST_SKIP() << "no GL context can be made here; GL rendering not tested";
  }
  void TearDown() override {
    if (renderer_) {
      EXPECT_FALSE(log_.Contains("GL reported")) << "a draw failed on the GL";
    }
    renderer_.reset();
#ifdef FK_LSAN
    __lsan_enable();
#endif
    SceneTest::TearDown();
  }
  // Renders one frame and returns its pixels.
  const engine::Image& Frame() {
    renderer_->CaptureNextFrame();
    renderer_->RenderFrame();
    return renderer_->LastFrame();
  }
  // The colour of the frame where the main camera sees `world`.
  glm::vec4 At(const engine::Image& image, glm::vec3 world) {
    glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    return image.At(int(s.x), image.height - 1 - int(s.y));
  }
  engine::LogCapture log_;
  std::unique_ptr<RenderSystem> renderer_;
};

TEST_F(GlRenderTest, ShadowDarkensTheGroundBehindAnObjectWithoutAcneOnLitGround) {
  MakeCamera({0, 6, -10}, {0, 0, 0});
  MakeSun({1, -1, 0}, 1.0f);
  auto ground = Colored({0.45f, 0.6f, 0.35f, 1});
  auto crate = Colored({0.7f, 0.5f, 0.3f, 1});
  MakeShape(PrimitiveType::Plane, {0, 0, 0}, ground.get(), glm::vec3(3.0f));
  MakeShape(PrimitiveType::Box, {0, 1, 0}, crate.get(), glm::vec3(2.0f));

  std::string path = ::testing::TempDir() + "shadow_scene.png";
  std::filesystem::remove(path);
  renderer_->RequestScreenshot(path);
  const engine::Image& image = Frame();
  ASSERT_FALSE(image.Empty());

  // The PNG on disk is the frame, and it is not blank.
  engine::Image png = engine::Image::Load(path);
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 240);
  float lo = 1.0f, hi = 0.0f;
  for (int y = 0; y < png.height; y += 8)
    for (int x = 0; x < png.width; x += 8) {
      float l = Luminance(png.At(x, y));
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  EXPECT_GT(hi - lo, 0.2f) << "a blank picture";

  // The sun shines toward +X: the box shades the ground on its +X side.
  glm::vec4 lit = At(image, {-3.0f, 0.0f, -0.8f});
  glm::vec4 shaded = At(image, {2.2f, 0.0f, -0.8f});
  EXPECT_LT(Luminance(shaded), 0.8f * Luminance(lit))
      << "lit " << Luminance(lit) << " shadowed " << Luminance(shaded);

  // Lit ground is even: no speckles of self-shadowing.
  glm::vec3 c = engine::Camera::Main()->WorldToScreenPoint({-4.0f, 0.0f, -3.0f});
  float min_l = 1.0f, max_l = 0.0f;
  for (int dy = -10; dy <= 10; ++dy)
    for (int dx = -10; dx <= 10; ++dx) {
      float l = Luminance(image.At(int(c.x) + dx, image.height - 1 - int(c.y) + dy));
      min_l = std::min(min_l, l);
      max_l = std::max(max_l, l);
    }
  EXPECT_LT(max_l - min_l, 0.03f) << "acne on lit ground";

  // Strength 0 takes the shadow away.
  engine::Light::Sun()->shadow_strength = 0.0f;
  glm::vec4 unshaded = At(Frame(), {2.2f, 0.0f, -0.8f});
  EXPECT_NEAR(Luminance(unshaded), Luminance(lit), 0.03f);
}

// The soft filter widens the shadow's edge without moving it: across the
// side edge of a box's shadow, the 9-compare filter crosses half-shadow
// where the single compare does, over more pixels.
TEST_F(GlRenderTest, SoftShadowEdgesAreWiderButInTheSamePlace) {
  MakeCamera({2, 6, -3}, {2, 0, -1});
  MakeSun({1, -1, 0}, 1.0f);
  auto ground = Colored({0.8f, 0.8f, 0.8f, 1});
  auto crate = Colored({0.7f, 0.5f, 0.3f, 1});
  MakeShape(PrimitiveType::Plane, {0, 0, 0}, ground.get(), glm::vec3(3.0f));
  MakeShape(PrimitiveType::Box, {0, 1, 0}, crate.get(), glm::vec3(2.0f));
  engine::RenderSettings::shadow_resolution = 256;
  engine::RenderSettings::shadow_distance = 20.0f;
  // The shadow lies over x 1..3 between z -1 and 1; walk out of it along z at x = 2.
  struct Edge {
    float crossing; // z where the ground is half-way between lit and shadowed
    int soft;       // samples neither lit nor shadowed
  };
  auto edge_with = [&](int taps) {
    engine::RenderSettings::shadow_filter_taps = taps;
    const engine::Image& image = Frame();
    std::vector<float> l;
    for (int i = 0; i <= 120; ++i)
      l.push_back(Luminance(At(image, {2.0f, 0.0f, -0.4f - 0.01f * float(i)})));
    float shadowed = l.front(), lit = l.back(), half = (shadowed + lit) * 0.5f;
    Edge e{0.0f, 0};
    for (size_t i = 1; i < l.size(); ++i) {
      if (l[i - 1] < half && l[i] >= half && e.crossing == 0.0f)
        e.crossing = -0.4f - 0.01f * float(i);
      float t = (l[i] - shadowed) / std::max(lit - shadowed, 1e-3f);
      if (t > 0.1f && t < 0.9f) ++e.soft;
    }
    EXPECT_GT(lit - shadowed, 0.1f) << taps << " compares: no shadow to measure";
    return e;
  };
  Edge hard = edge_with(1), soft = edge_with(9);
  EXPECT_NEAR(soft.crossing, hard.crossing, 0.08f);
  EXPECT_GT(soft.soft, hard.soft + 3) << "hard " << hard.soft << " soft " << soft.soft;
}

TEST_F(GlRenderTest, EveryMaterialModeChangesPixelsAsExpected) {
  // No sun and white ambient light: a lit surface shows its own colour.
  engine::RenderSettings::ambient_sky_color = glm::vec4(1.0f);
  engine::RenderSettings::ambient_ground_color = glm::vec4(1.0f);
  engine::Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  cam->clear = engine::CameraClear::SolidColor;
  cam->background_color = glm::vec4(0, 0, 0, 1);
  auto blue = Colored({0, 0, 1, 1});
  MakeShape(PrimitiveType::Quad, {0, 0, 2}, blue.get(), glm::vec3(4.0f));
  auto red = Colored({1, 0, 0, 0.4f});
  auto* front = MakeShape(PrimitiveType::Quad, {0, 0, 0}, red.get(), glm::vec3(1.0f));
  (void)front;

  struct Case {
    engine::MaterialMode mode;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {engine::MaterialMode::Opaque, {1, 0, 0}},
      {engine::MaterialMode::Cutout, {0, 0, 1}}, // alpha 0.4 is under the 0.5 cut-off
      {engine::MaterialMode::Fade, {0.4f, 0, 0.6f}},
      {engine::MaterialMode::Transparent, {0.4f, 0, 0.6f}},
  };
  for (const Case& c : cases) {
    red->ApplyMode(c.mode);
    glm::vec4 got = At(Frame(), {0, 0, 0});
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(got[i], c.expected[i], 0.03f) << "mode " << int(c.mode) << " channel " << i
                                                << " got " << got.r << "," << got.g << "," << got.b;
  }
  // Cutout keeps what is above the cut-off.
  red->ApplyMode(engine::MaterialMode::Cutout);
  red->color.a = 0.6f;
  glm::vec4 kept = At(Frame(), {0, 0, 0});
  EXPECT_NEAR(kept.r, 1.0f, 0.03f);
  EXPECT_NEAR(kept.b, 0.0f, 0.03f);
}

TEST_F(GlRenderTest, SkyFillsTheBackgroundAndInstancesDraw) {
  MakeCamera({0, 2, -10}, {0, 2, 0});
  MakeSun({0.2f, -1, 0.3f});
  auto white = Colored({1, 1, 1, 1});
  for (int i = 0; i < 50; ++i)
    MakeShape(PrimitiveType::Sphere, {float(i % 10) - 4.5f, float(i / 10), 0}, white.get(),
              glm::vec3(0.5f));
  const engine::Image& image = Frame();
  EXPECT_EQ(renderer_->Stats().batches, 1u);
  glm::vec4 sky = image.At(160, 5);
  EXPECT_GT(sky.b, sky.r) << "a blue sky at the top";
  glm::vec4 ball = At(image, {0.5f, 0.0f, -0.25f});
  EXPECT_GT(Luminance(ball), 0.3f) << "a lit white ball";
}

} // namespace

namespace {

TEST_F(GlRenderTest, LitGroundStaysEvenFromMorningToNoon) {
  MakeCamera({0, 6, -10}, {0, 0, 0});
  engine::Light* sun = MakeSun({1, -1, 0});
  auto ground = Colored({0.45f, 0.6f, 0.35f, 1});
  auto crate = Colored({0.7f, 0.5f, 0.3f, 1});
  MakeShape(PrimitiveType::Plane, {0, 0, 0}, ground.get(), glm::vec3(3.0f));
  MakeShape(PrimitiveType::Box, {3, 1, 3}, crate.get(), glm::vec3(2.0f));
  for (float elevation : {10.0f, 30.0f, 60.0f, 85.0f}) {
    // The sun from the -X side, `elevation` degrees above the horizon.
    sun->transform().SetRotation(engine::mathf::Euler(elevation, 90.0f, 0.0f));
    const engine::Image& image = Frame();
    glm::vec3 c = engine::Camera::Main()->WorldToScreenPoint({-3.0f, 0.0f, -2.0f});
    float min_l = 1.0f, max_l = 0.0f;
    for (int dy = -12; dy <= 12; ++dy)
      for (int dx = -12; dx <= 12; ++dx) {
        float l = Luminance(image.At(int(c.x) + dx, image.height - 1 - int(c.y) + dy));
        min_l = std::min(min_l, l);
        max_l = std::max(max_l, l);
      }
    EXPECT_LT(max_l - min_l, 0.03f) << "acne with the sun at " << elevation << " degrees";
  }
}

} // namespace

namespace {

TEST_F(GlRenderTest, CutoutCastersThrowTheShapeOfWhatIsLeft) {
  MakeCamera({0, 6, -10}, {0, 0, 0});
  MakeSun({1, -1, 0});
  auto ground = Colored({0.45f, 0.6f, 0.35f, 1});
  MakeShape(PrimitiveType::Plane, {0, 0, 0}, ground.get(), glm::vec3(3.0f));
  // A flat sheet at 1 m, facing up, whose -X half is cut away.
  auto sheet = Colored({1, 1, 1, 1});
  auto texture = std::make_shared<engine::Texture>(
      engine::Image{2, 1, {255, 255, 255, 0, 255, 255, 255, 255}});
  texture->filter = engine::TextureFilter::Point;
  texture->mipmaps = false;
  sheet->SetTexture("_MainTex", texture);
  sheet->ApplyMode(engine::MaterialMode::Cutout);
  auto* quad = MakeShape(PrimitiveType::Quad, {0, 1, 0}, sheet.get(), glm::vec3(2.0f));
  quad->transform().SetRotation(engine::mathf::Euler(90, 0, 0));

  const engine::Image& image = Frame();
  // The sun moves shadows +1 m in X: the cut half's would fall on 0..1.
  float open = Luminance(At(image, {0.5f, 0.0f, -0.5f}));
  float shaded = Luminance(At(image, {1.5f, 0.0f, -0.5f}));
  EXPECT_LT(shaded, 0.8f * open) << "open " << open << " shaded " << shaded;
}

} // namespace

namespace {

TEST_F(GlRenderTest, PointLightsLightTheirSurroundingsOnly) {
  engine::RenderSettings::ambient_intensity = 0.0f; // a moonless night
  MakeCamera({0, 8, -8}, {0, 0, 0});
  auto ground = Colored({0.8f, 0.8f, 0.8f, 1});
  MakeShape(PrimitiveType::Plane, {0, 0, 0}, ground.get(), glm::vec3(3.0f));
  engine::GameObject* lamp = engine::GameObject::Create("Lamp");
  lamp->transform().SetPosition({0, 1, 0});
  auto* light = lamp->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->range = 5.0f;
  light->intensity = 2.0f;

  const engine::Image& image = Frame();
  float near_l = Luminance(At(image, {0.0f, 0.0f, 0.0f}));
  float mid_l = Luminance(At(image, {3.0f, 0.0f, 0.0f}));
  float far_l = Luminance(At(image, {7.0f, 0.0f, 0.0f}));
  EXPECT_GT(near_l, 0.5f);
  EXPECT_GT(near_l, mid_l);
  EXPECT_GT(mid_l, far_l);
  EXPECT_LT(far_l, 0.01f) << "beyond the range it is dark";
  lamp->SetActive(false);
  EXPECT_LT(Luminance(At(Frame(), {0.0f, 0.0f, 0.0f})), 0.01f);
}

} // namespace
