#pragma once
// A tiny headless UI scene for the UI tests: a fresh world with the UI
// system running, a settable screen size, canvases and rectangles made in
// one line, and pointer input fed straight into the input facade, one
// frame at a time.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {

class UITest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::Screen::SetSize(800, 600);
    engine::UISystem::Start();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::UISystem::Shutdown();
    engine::Input::Reset();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  // A screen-space canvas scaled from an 800x600 layout.
  engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sort_order = 0,
                             float match = 0.0f) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sort_order = sort_order;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->ui_scale_mode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->reference_resolution = glm::vec2(800.0f, 600.0f);
    scaler->match_width_or_height = match;
    engine::Canvas::ForceUpdateCanvases();
    return canvas;
  }

  // An element with a rectangle under `parent`.
  engine::RectTransform* MakeRect(engine::Component* parent, const std::string& name,
                                  glm::vec2 anchor_min, glm::vec2 anchor_max, glm::vec2 pivot,
                                  glm::vec2 position, glm::vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchor_min = anchor_min;
    rect->anchor_max = anchor_max;
    rect->pivot = pivot;
    rect->anchored_position = position;
    rect->size_delta = size;
    rect->ApplyLayout();
    return rect;
  }

  // A centred, fixed-size image (a pointer target).
  engine::UIImage* MakeImage(engine::Component* parent, const std::string& name, glm::vec2 position,
                             glm::vec2 size) {
    engine::RectTransform* rect =
        MakeRect(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    return rect->gameObject().AddComponent<engine::UIImage>();
  }

  // ---- frames and pointer input ----
  void Frame(const std::function<void(engine::InputSink&)>& input = nullptr) {
    engine::Input::BeginFrame();
    if (input) input(engine::Input::Sink());
    engine::World::Get().Frame(1.0f / 60.0f);
  }
  void MoveTo(glm::vec2 p) {
    Frame([p](engine::InputSink& s) { s.OnMouseMove(p); });
  }
  void Press(engine::MouseButton b = engine::MouseButton::Left) {
    Frame([b](engine::InputSink& s) { s.OnMouseButton(b, true); });
  }
  void Release(engine::MouseButton b = engine::MouseButton::Left) {
    Frame([b](engine::InputSink& s) { s.OnMouseButton(b, false); });
  }
  // Down and up within one frame.
  void Tap(engine::MouseButton b = engine::MouseButton::Left) {
    Frame([b](engine::InputSink& s) {
      s.OnMouseButton(b, true);
      s.OnMouseButton(b, false);
    });
  }
};

} // namespace ui_test
