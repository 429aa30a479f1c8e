#include "ui_fixture.h"

#include <cmath>

namespace {

using engine::RectTransform;
using engine::UIRect;

void ExpectRect(const UIRect& got, const UIRect& want, const std::string& what) {
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(got.x, want.x, kTolerance) << what;
  EXPECT_NEAR(got.y, want.y, kTolerance) << what;
  EXPECT_NEAR(got.width, want.width, kTolerance) << what;
  EXPECT_NEAR(got.height, want.height, kTolerance) << what;
}

struct Resolution {
  int width, height;
  float match;
  float scale; // expected screen pixels per canvas unit
};

class RectLayoutTest : public ui_test::UITest {};

// One layout made for 800x600, seen at several window sizes: a corner box
// (pivot top-right), a child hanging from its bottom-left (pivot
// bottom-left) and a bottom band stretching with the canvas.
TEST_F(RectLayoutTest, AnchorsAndPivotFollowTheScreen) {
  const Resolution cases[] = {
      {800, 600, 0.0f, 1.0f},
      {1600, 1200, 0.0f, 2.0f},
      {1280, 720, 0.5f, std::sqrt(1.6f * 1.2f)}, // the log-space blend of 1.6 and 1.2
      {1600, 600, 1.0f, 1.0f},                   // following the height only
  };
  for (const Resolution& r : cases) {
    engine::World::Get().Reset();
    engine::Screen::SetSize(r.width, r.height);
    engine::Canvas* canvas = MakeCanvas("Canvas", 0, r.match);
    RectTransform* corner =
        MakeRect(canvas, "corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    RectTransform* child = MakeRect(corner, "child", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10});
    RectTransform* band =
        MakeRect(canvas, "band", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    Frame();

    std::string what = std::to_string(r.width) + "x" + std::to_string(r.height);
    float s = r.scale;
    EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-4f) << what;
    glm::vec2 c = glm::vec2(r.width, r.height) / s; // the canvas in its own units
    ExpectRect(canvas->rect()->WorldRect2D(), UIRect{0, 0, float(r.width), float(r.height)},
               what + " canvas");
    ExpectRect(corner->WorldRect2D(), UIRect{(c.x - 110) * s, (c.y - 60) * s, 100 * s, 50 * s},
               what + " corner");
    ExpectRect(child->WorldRect2D(), UIRect{(c.x - 105) * s, (c.y - 55) * s, 10 * s, 10 * s},
               what + " child");
    ExpectRect(band->WorldRect2D(), UIRect{10 * s, 10 * s, (c.x - 20) * s, (c.y / 2 - 20) * s},
               what + " band");

    // A screen point comes back in the element's own units, pivot at the origin.
    glm::vec2 local;
    ASSERT_TRUE(corner->ScreenPointToLocalPoint(glm::vec2(corner->WorldCenter()), &local)) << what;
    EXPECT_NEAR(local.x, -50.0f, 0.01f) << what;
    EXPECT_NEAR(local.y, -25.0f, 0.01f) << what;
  }
}

TEST_F(RectLayoutTest, SettersLayOutAtOnceAndChildrenFollow) {
  engine::Canvas* canvas = MakeCanvas();
  RectTransform* panel =
      MakeRect(canvas, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  RectTransform* fill = MakeRect(panel, "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ExpectRect(fill->WorldRect2D(), UIRect{300, 250, 200, 100}, "stretched child");

  panel->SetSize({300, 200});
  ExpectRect(fill->WorldRect2D(), UIRect{250, 200, 300, 200}, "after SetSize");
  panel->SetAnchoredPosition({100, 0});
  ExpectRect(fill->WorldRect2D(), UIRect{350, 200, 300, 200}, "after moving the parent");
  panel->SetWorldPosition({400, 300, 0});
  EXPECT_NEAR(panel->anchored_position.x, 0.0f, 1e-4f);
  EXPECT_NEAR(panel->anchored_position.y, 0.0f, 1e-4f);
}

} // namespace
