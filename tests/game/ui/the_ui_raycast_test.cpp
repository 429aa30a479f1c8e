/*
 * Pins the order in which TheUI reports the elements under one screen point, and how far away the
 * nearest may be. World-space panels stand on the camera's axis and a screen-space button covers
 * the same pixel, so a single query point meets them all. Each test forces a canvas update before
 * it queries.
 */
#include "ui_game_fixture.h"

#include "engine/render/camera.h"

namespace fk_test {
namespace {

using Furrowkin::TheUI;

// A camera 10 m in front of a world-space panel, and a screen-space button
// over the same point.
class TheUIRaycastTest : public UIGameTest {
protected:
  engine::GameObject* WorldPanel(const std::string& name, float z) {
    engine::GameObject* panel = nullptr;
    Build([&] {
      panel = engine::GameObject::Create(name);
      auto* canvas = panel->AddComponent<engine::Canvas>();
      canvas->render_mode = engine::CanvasRenderMode::WorldSpace;
      panel->AddComponent<engine::RectTransform>()->size_delta = glm::vec2(4.0f, 4.0f);
      panel->AddComponent<engine::UIImage>();
      panel->transform().SetPosition(glm::vec3(0.0f, 0.0f, z));
    });
    return panel;
  }
  void SetUp() override {
    UIGameTest::SetUp();
    Build([] {
      engine::GameObject* eye = engine::GameObject::Create("Camera");
      eye->AddComponent<engine::Camera>()->far_clip = 5000.0f;
      eye->transform().SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    });
  }
  // Half of the 1280x720 screen that UIGameTest::SetUp sets; the two must change together.
  static constexpr glm::vec2 kCentre{640.0f, 360.0f};
};

TEST_F(TheUIRaycastTest, TheNearestElementWinsAndScreenSpaceComesFirst) {
  engine::GameObject* near_panel = WorldPanel("Near", 0.0f);
  engine::GameObject* far_panel = WorldPanel("Far", 20.0f);
  MakeRoot();
  engine::GameObject* button = nullptr;
  Build([&] { button = MakeRect("Button", root_, glm::vec2(0.0f), glm::vec2(80.0f)); });
  button->AddComponent<engine::UIImage>();
  // Build's own update ran before the button had its image, so the canvases are brought up to date
  // again.
  engine::Canvas::ForceUpdateCanvases();

  std::vector<engine::UIRaycastResult> hits = TheUI::RaycastAllUI(kCentre);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object, button) << "screen space first, at distance 0";
  EXPECT_EQ(hits[1].object, near_panel);
  EXPECT_LT(hits[1].distance, hits[2].distance);
  EXPECT_EQ(TheUI::RaycastUIObject(kCentre), button);
  EXPECT_TRUE(TheUI::IsMouseOverUI(kCentre));

  button->SetActive(false);
  EXPECT_EQ(TheUI::RaycastUIObject(kCentre), near_panel);
  near_panel->SetActive(false);
  EXPECT_EQ(TheUI::RaycastUIObject(kCentre), far_panel);
  EXPECT_EQ(TheUI::RaycastUIObject(glm::vec2(5.0f, 5.0f)), nullptr);
}

TEST_F(TheUIRaycastTest, ElementsBeyond999AreNotTheNearest) {
  // With the camera at z = -10 the panel is 1510 away, still inside the far clip of 5000, so
  // clipping is not what rules it out. The full list holds it, while the nearest-element query
  // passes over it.
  WorldPanel("Beyond", 1500.0f)->transform().SetLocalScale(glm::vec3(500.0f));
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_EQ(TheUI::RaycastAllUI(kCentre).size(), 1u);
  EXPECT_FALSE(TheUI::RaycastUI(kCentre));
}

} // namespace
} // namespace fk_test
