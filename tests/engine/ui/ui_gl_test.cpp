// The UI through the real GL device (SDL's offscreen driver in the test
// run): pictures upright, text upright, fills where they should be.

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprite.h"
#include "ui_fixture.h"

#include <memory>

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

class UIGlTest : public ui_test::UITest {
protected:
  void SetUp() override {
    UITest::SetUp();
#ifdef FK_LSAN
    // The GL driver keeps allocations for the life of the process: not ours.
    __lsan_disable();
#endif
    engine::WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.hidden = true;
    options.vsync = false;
    renderer_ = engine::RenderSystem::CreateWindowed(options);
    if (!renderer_) GTEST_SKIP() << "no GL context can be made here; UI pixels not tested";
    engine::World::Get().AddSystem(renderer_.get());
    engine::Screen::SetSize(320, 240);
    engine::GameObject* eye = engine::GameObject::Create("camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->clear = engine::CameraClear::SolidColor;
    camera->background_color = glm::vec4(0, 0, 0, 1);
  }
  void TearDown() override {
    if (renderer_) engine::World::Get().RemoveSystem(renderer_.get());
    renderer_.reset();
#ifdef FK_LSAN
    __lsan_enable();
#endif
    UITest::TearDown();
  }
  const engine::Image& Render() {
    renderer_->CaptureNextFrame();
    Frame();
    return renderer_->LastFrame();
  }
  // The frame's colour at a screen point (origin bottom-left).
  static glm::vec4 At(const engine::Image& image, glm::vec2 p) {
    return image.At(int(p.x), image.height - 1 - int(p.y));
  }
  std::unique_ptr<engine::RenderSystem> renderer_;
};

TEST_F(UIGlTest, PicturesAndTextStandUpright) {
  // A picture red on its top half, blue on its bottom half.
  engine::Image pixels;
  pixels.width = 2;
  pixels.height = 2;
  pixels.pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  auto texture = std::make_shared<engine::Texture>(pixels, "halves");
  texture->filter = engine::TextureFilter::Point;
  texture->mipmaps = false;

  engine::Canvas* canvas = MakeCanvas(); // 800x600 layout on 320x240: 0.4 px per unit
  engine::UIImage* picture = MakeImage(canvas, "picture", {-200, 0}, {200, 200});
  picture->SetSprite(std::make_shared<engine::UISprite>(texture));
  // A "T": its top row of pixels is wide, its foot is narrow.
  auto* label =
      MakeRect(canvas, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {300, 300})
          ->gameObject()
          .AddComponent<engine::Text>();
  label->SetText("T");
  label->font_size = 250;
  label->alignment = engine::TextAnchor::MiddleCenter;
  const engine::Image& image = Render();
  ASSERT_FALSE(image.Empty());
  engine::UIRect box = picture->rectTransform()->WorldRect2D();
  glm::vec4 top = At(image, {box.Center().x, box.y + box.height * 0.9f});
  glm::vec4 bottom = At(image, {box.Center().x, box.y + box.height * 0.1f});
  EXPECT_GT(top.r, 0.9f);
  EXPECT_LT(top.b, 0.1f);
  EXPECT_GT(bottom.b, 0.9f);
  EXPECT_LT(bottom.r, 0.1f);

  // Count lit pixels per row of the label's box: the widest rows are near the top.
  engine::UIRect text_box = label->rectTransform()->WorldRect2D();
  int best_row = -1, best_count = 0, lit_rows = 0;
  for (int y = int(text_box.y); y < int(text_box.y + text_box.height); ++y) {
    int count = 0;
    for (int x = int(text_box.x); x < int(text_box.x + text_box.width); ++x)
      if (At(image, {float(x), float(y)}).r > 0.5f) ++count;
    if (count > 0) ++lit_rows;
    if (count > best_count) {
      best_count = count;
      best_row = y;
    }
  }
  ASSERT_GT(lit_rows, 10) << "the letter was drawn";
  EXPECT_GT(best_row, int(text_box.Center().y)) << "the bar of the T is at the top";
}

} // namespace
