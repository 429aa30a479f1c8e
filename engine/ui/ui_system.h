#pragma once
// The UI in the frame. At the start of each frame (right after the input
// poll) it lays out every canvas and delivers pointer events; at the end
// (after LateUpdate) it lays out again and builds the frame's draw list.
// It is a render overlay of the RenderSystem, which calls it after every
// camera has drawn (UI last), and it draws the renderer's world text. It
// joins the live RenderSystem on its own, whichever of the two starts first:
//
//   engine::UISystem::Start();
//
// Without a window everything but the pixels still runs: layout follows
// engine::Screen (settable headless), ray casts and pointer events work
// from scripted input, and the draw list is built every frame.

#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/render/render_overlay.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class PointerDispatcher;
class WorldTextDrawer;
struct CanvasElement;

class UISystem final : public EngineSystem, public RenderOverlay {
public:
  // The running system, or nullptr when none was started.
  static UISystem* Get();
  // Joins the World (a second Start replaces the first).
  static UISystem& Start();
  static void Shutdown();
  // Whether the pointer is over an element that takes ray casts, as of this
  // frame's pointer events (false without a running system).
  static bool IsPointerOverUI();

  UISystem();
  ~UISystem() override;

  // Right after the input poll (-1000), before any component runs.
  int SystemOrder() const override { return -900; }
  void BeginFrame() override;
  void EndFrame() override;
  void WorldReset() override;

  // ---- pointer ----
  // Delivers this frame's pointer events now (BeginFrame does).
  void ProcessPointer();
  // The topmost element under the pointer, or nullptr.
  GameObject* PointerTarget() const;
  GameObject* PressedObject(MouseButton button) const;
  // Off: no pointer events at all (and nothing counts as hovered).
  void SetPointerEventsEnabled(bool enabled);
  bool pointer_events_enabled() const { return pointer_events_; }

  // ---- drawing ----
  // Raises ImmediateGui::onGui and builds the draw list (EndFrame does).
  void BuildDrawList();
  const UIDrawList& draw_list() const { return draw_list_; }
  // The render overlay: the draw list, built again first when glyphs moved
  // since (world text drawn before it may have filled the atlas).
  void DrawOverlay(OverlayPainter& painter) override;

private:
  void Build();
  void AppendElement(const CanvasElement& element);
  // Registers with (leaves) the live RenderSystem.
  void JoinRenderer();
  void LeaveRenderer();

  std::unique_ptr<PointerDispatcher> pointer_;
  std::unique_ptr<WorldTextDrawer> world_text_;
  UIDrawList draw_list_;
  UIMesh mesh_;
  std::vector<CanvasElement> elements_;
  uint64_t built_generation_ = 0;
  bool pointer_events_ = true;
};

} // namespace engine
