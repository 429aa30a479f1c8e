#pragma once
// The UI in the frame. At the start of each frame (right after the input
// poll) it lays out every canvas and delivers pointer events; at the end
// (after LateUpdate) it lays out again and builds the frame's draw list,
// which the renderer draws after the scene (UI last):
//
//   engine::UISystem::Start();
//   ... each frame, in the render pass:
//   ui->draw_list().DrawWorld(device);                   // inside the main pass
//   ui->draw_list().DrawOverlay(device, width, height);  // after it
//
// Without a window everything but the drawing itself still runs: layout
// follows engine::Screen (settable headless), ray casts and pointer events
// work from scripted input, and the draw list is built.

#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_mesh.h"

#include <memory>
#include <vector>

namespace engine {

class GameObject;
class PointerDispatcher;
struct CanvasElement;

class UISystem final : public EngineSystem {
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
  // Builds the draw list now (EndFrame does).
  void BuildDrawList();
  const UIDrawList& draw_list() const { return draw_list_; }

private:
  void AppendElement(const CanvasElement& element);

  std::unique_ptr<PointerDispatcher> pointer_;
  UIDrawList draw_list_;
  UIMesh mesh_;
  std::vector<CanvasElement> elements_;
  bool pointer_events_ = true;
};

} // namespace engine
