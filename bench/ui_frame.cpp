// What the UI costs a frame: a HUD of item slots (a frame picture, an icon
// and a quantity text each) laid out, ray cast at the pointer and drawn
// into the draw list; and laying out a paragraph of mixed Chinese and Latin
// text, which a panel does whenever its text changes.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Anchors and pivot all sit at 0,0, so every cell is placed from the same corner of its parent and
// callers can think in plain offsets and sizes.
engine::RectTransform* Cell(engine::Transform& parent, glm::vec2 position, glm::vec2 size) {
  engine::GameObject* go = engine::GameObject::Create("cell", &parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->anchor_min = rect->anchor_max = glm::vec2(0.0f);
  rect->pivot = glm::vec2(0.0f);
  rect->anchored_position = position;
  rect->size_delta = size;
  return rect;
}

void BM_UIFrame(benchmark::State& state) {
  engine::World& world = engine::World::Get();
  world.Reset();
  engine::Screen::SetSize(1280, 720);
  // The UI system is started before the HUD is built and shut down before the world is emptied at
  // the end.
  engine::UISystem::Start();
  engine::GameObject* root = engine::GameObject::Create("HUD");
  root->AddComponent<engine::Canvas>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->ui_scale_mode = engine::CanvasScaleMode::ScaleWithScreenSize;
  const int slots = static_cast<int>(state.range(0));
  for (int i = 0; i < slots; ++i) {
    // Twenty slots to a row on a 40-unit grid: slot 45 goes to (200, 80). The slots are 38 wide,
    // which leaves a gap of 2.
    glm::vec2 at(float(i % 20) * 40.0f, float(i / 20) * 40.0f);
    engine::RectTransform* slot = Cell(root->transform(), at, {38, 38});
    slot->gameObject().AddComponent<engine::UIImage>()->color = glm::vec4(0.2f, 0.2f, 0.2f, 0.8f);
    // The 32-unit icon sits 3 in from each side, filling the 38-unit slot evenly: 3 + 32 + 3.
    Cell(slot->transform(), {3, 3}, {32, 32})->gameObject().AddComponent<engine::UIImage>();
    auto* quantity =
        Cell(slot->transform(), {0, 0}, {38, 14})->gameObject().AddComponent<engine::Text>();
    // Cycles through 1 to 99, so the texts have one or two digits: slot 98 shows 99 and slot 99
    // shows 1 again.
    quantity->SetText(std::to_string(i % 99 + 1));
    quantity->font_size = 12;
    quantity->alignment = engine::TextAnchor::LowerRight;
  }
  // Set once and left alone, so every frame casts at the same point.
  engine::Input::Sink().OnMouseMove({300, 200});
  // Run outside the loop so that one-time work does not count towards the cost of a steady frame.
  world.Frame(1.0f / 60.0f); // Starts, first glyphs
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  // Has to be read before Shutdown, while the UI system and its draw list still exist.
  state.counters["quads"] = double(engine::UISystem::Get()->draw_list().QuadCount());
  state.SetItemsProcessed(state.iterations() * slots);
  engine::UISystem::Shutdown();
  world.Reset();
}
BENCHMARK(BM_UIFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutMixed(benchmark::State& state) {
  std::string paragraph;
  for (int i = 0; i < 8; ++i)
    paragraph += "天数 12 金币不足，请观看视频获得体力。Harvest the wheat before winter. ";
  engine::TextLayoutSettings settings;
  settings.pixel_size = 22;
  // Far narrower than the paragraph, so line breaking is part of what is timed.
  settings.wrap_width = 400.0f;
  const engine::Font& font = engine::Font::Get("");
  for (auto _ : state) {
    engine::TextLayout layout = engine::TextLayout::Build(paragraph, font, settings);
    benchmark::DoNotOptimize(layout.lines().size());
  }
  // Counts UTF-8 bytes, not characters: a Chinese character here takes three, a Latin letter one.
  state.SetBytesProcessed(state.iterations() * int64_t(paragraph.size()));
}
BENCHMARK(BM_TextLayoutMixed)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
