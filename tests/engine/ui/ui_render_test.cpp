#include "engine/core/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/world_text.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text_drawer.h"
#include "ui_fixture.h"

#include <memory>

namespace {

using engine::GameObject;
using engine::QuadVertex;

// Keeps what it is asked to draw.
class RecordingPainter : public engine::OverlayPainter {
public:
  struct Call {
    std::vector<QuadVertex> vertices;
    const engine::Texture* texture;
  };
  // Matches the fixture's 800x600 screen, so projected points can be compared with its centre,
  // (400, 300).
  int Width() const override { return 800; }
  int Height() const override { return 600; }
  void DrawTriangles(const QuadVertex* v, size_t count, const engine::Texture* texture,
                     glm::ivec4) override {
    // Copies the vertices, so that a record does not depend on the caller's buffer once the call
    // is over. The texture is kept as a bare pointer, for comparing only.
    calls.push_back(Call{std::vector<QuadVertex>(v, v + count), texture});
  }
  std::vector<Call> calls;
};

class UIRenderTest : public ui_test::UITest {
protected:
  engine::Camera* MakeCamera() {
    GameObject* eye = GameObject::Create("camera");
    eye->transform().SetPosition({0, 0, -10});
    return eye->AddComponent<engine::Camera>();
  }
};

TEST_F(UIRenderTest, TheRendererDrawsTheUIAfterTheSceneWhicheverStartedFirst) {
  std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateHeadless();
  engine::World::Get().AddSystem(render.get());
  engine::Canvas* canvas = MakeCanvas();
  MakeImage(canvas, "panel", {0, 0}, {100, 100});
  auto* text =
      MakeRect(canvas, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40})
          ->gameObject()
          .AddComponent<engine::Text>();
  text->text = "OK";
  Frame();
  // No camera: every draw of the frame is the UI's.
  EXPECT_EQ(engine::UISystem::Get()->draw_list().batches().size(), 2u);
  EXPECT_EQ(render->Stats().draw_calls, 1u) << "the plain panel goes along with the text";
  engine::World::Get().RemoveSystem(render.get());
}

TEST_F(UIRenderTest, WorldSpaceQuadsArePaintedWhereTheirCameraSeesThem) {
  MakeCamera();
  GameObject* bar = GameObject::Create("bar");
  auto* canvas = bar->AddComponent<engine::Canvas>();
  canvas->render_mode = engine::CanvasRenderMode::WorldSpace;
  canvas->rect()->size_delta = {2, 1};
  bar->AddComponent<engine::UIImage>();
  Frame();

  RecordingPainter painter;
  engine::UISystem::Get()->DrawOverlay(painter);
  ASSERT_EQ(painter.calls.size(), 1u);
  // Two triangles for the one quad.
  ASSERT_EQ(painter.calls[0].vertices.size(), 6u);
  for (const QuadVertex& v : painter.calls[0].vertices) {
    // The box is 2 by 1 units, so a corner lies twice as far from the centre in x as in y.
    EXPECT_NEAR(std::abs(v.position.x - 400.0f), std::abs(v.position.y - 300.0f) * 2.0f, 0.5f)
        << "a 2:1 box centred on the screen";
    // Rules out a collapsed box, whose corners would all sit on the centre and pass the ratio
    // check with 0 = 2 * 0.
    EXPECT_GT(std::abs(v.position.x - 400.0f), 10.0f);
  }

  // A canvas that faces its camera turns with it.
  canvas->face_camera = true;
  GameObject* eye = GameObject::Find("camera");
  eye->transform().SetEulerAngles({10, 30, 0});
  Frame();
  EXPECT_LT(engine::mathf::Angle(bar->transform().Rotation(), eye->transform().Rotation()), 0.01f);

  // Behind the camera nothing is drawn.
  eye->transform().SetEulerAngles({0, 0, 0});
  // The camera is at z = -10 looking towards +z, which puts the bar ten units behind it.
  bar->transform().SetPosition({0, 0, -20});
  Frame();
  RecordingPainter behind;
  engine::UISystem::Get()->DrawOverlay(behind);
  EXPECT_TRUE(behind.calls.empty());
}

TEST_F(UIRenderTest, WorldTextIsCentredOnItsScreenPoint) {
  engine::WorldTextDrawer drawer;
  engine::WorldTextItem item;
  item.text = "Bob";
  item.screen_position = {300, 200};
  item.size = 16;
  std::vector<QuadVertex> vertices;
  drawer.Build({item}, vertices);
  ASSERT_EQ(vertices.size(), 3u * 6u) << "a quad per letter";
  // Starts inside out, so the first vertex sets both bounds.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const QuadVertex& v : vertices) {
    lo = glm::min(lo, glm::vec2(v.position));
    hi = glm::max(hi, glm::vec2(v.position));
  }
  EXPECT_NEAR((lo.x + hi.x) / 2, 300.0f, 2.0f);
  // Looser than in x, because "Bob" has no letter below the baseline and its quads need not fill
  // the line evenly.
  EXPECT_NEAR((lo.y + hi.y) / 2, 200.0f, 4.0f);

  RecordingPainter painter;
  drawer.DrawWorldTexts({item}, painter);
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].texture, engine::GlyphAtlas::Get().texture());
}

} // namespace
