#pragma once
// The mouse on a desktop and touches on a phone, turned into world events:
// click, right click, long click (a still press of half a second), hold and
// release, each carrying the floor point under the pointer and, for clicks,
// the nearest clickable object there. It also keeps the wheel, the pointer
// motion and the two-finger pinch (zoom) and twist (turn) of this frame.
//
// One instance per scene (Get()). Presses that begin over the UI or outside
// the camera's rectangle are the UI's, not the world's.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/physics/layers.h"
#include "engine/render/ray.h"
#include "game/world/pointer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class Selectable;

class PlayerControlsMouse : public Pointer {
public:
  // With the keyboard controls, before everything that reads them.
  static constexpr int kExecutionOrder = -500;

  // Seconds a still press takes to become a long click.
  static constexpr float kLongClickTime = 0.5f;
  // Seconds of holding before hold events come.
  static constexpr float kHoldTime = 0.2f;
  // Pixels a press may wander and still become a long click.
  static constexpr float kLongClickSlop = 5.0f;

  // ---- settings ----
  int selectable_layer = engine::Layers::kAllLayers;
  int floor_layer = 1 << engine::Layers::kFloor;

  FK_REFLECT(PlayerControlsMouse)
  FK_FIELD(selectable_layer)
  FK_FIELD(floor_layer)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<glm::vec3, Selectable*> onClick;
  engine::Event<glm::vec3, Selectable*> onRightClick;
  engine::Event<glm::vec3> onLongClick;
  engine::Event<glm::vec3> onHold;
  engine::Event<glm::vec3> onRelease;

  // ---- state ----
  float mouse_scroll = 0.0f;
  glm::vec2 mouse_delta{0.0f};
  bool mouse_hold_left = false;  // held over the game view
  bool mouse_hold_right = false; // held over the game view
  float using_timer = 1.0f;      // seconds since the pointer moved or a button was held
  float hold_timer = 0.0f;       // of the current hold, since the last long click
  float hold_total_timer = 0.0f; // of the current hold in total
  bool is_holding = false;       // a press that began over the game view is still held
  bool has_mouse = false;        // a mouse was used (stays true)
  bool can_long_click = false;
  glm::vec2 hold_start{0.0f};
  glm::vec2 last_pos{0.0f};
  glm::vec3 floor_pos{0.0f}; // world point under the pointer at the last ray cast
  float zoom_value = 0.0f;
  float rotate_value = 0.0f;
  bool is_zoom_mode = false; // two touches were down on the previous frame
  glm::vec2 prev_touch1{0.0f};
  glm::vec2 prev_touch2{0.0f};

  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  static PlayerControlsMouse* Get();

  // ---- pointing ----
  glm::vec3 GetPointingPos() const override { return floor_pos; }
  // The selectables under the pointer at the last ray cast (live ones).
  std::vector<Selectable*> GetRaycastList() const override;
  bool IsInRaycast(const Selectable* select) const;
  // Among those that can be clicked, the nearest to `pos` (within 99).
  Selectable* GetNearestRaycastList(glm::vec3 pos) const;
  // Refreshes both ray casts without raising an event.
  void MobileCheckRaycast();

  // ---- the mouse ----
  bool HasMouse() const { return has_mouse; }
  bool IsUsingMouse() const { return using_timer <= 1.0f; }
  bool IsMovingMouse(float offset) const { return using_timer <= offset; }
  float GetTimeSinceLastMouseMove() const { return using_timer; }
  bool IsMouseHold() const override { return mouse_hold_left; }
  bool IsMouseHoldRight() const { return mouse_hold_right; }
  bool IsMouseHoldUI() const; // left button down anywhere, UI included
  float GetMouseHoldDuration() const { return hold_total_timer; }
  float GetMouseScroll() const { return mouse_scroll; }
  glm::vec2 GetMouseDelta() const { return mouse_delta; }
  float GetTouchZoom() const { return zoom_value; }
  float GetTouchRotate() const { return rotate_value; }
  bool IsDoubleTouch() const;

  // ---- positions ----
  glm::vec2 GetMousePosition() const;
  glm::vec2 GetClampMousePos() const;
  // The clamped pointer while the cursor shows, else the screen centre.
  glm::vec2 GetCursorPosition() const;
  glm::vec2 GetScreenPos() const; // 0..1 of the screen
  glm::vec3 GetMouseWorldPosition() const;
  engine::Ray GetMouseCameraRay() const;

  bool IsMouseOverUI() const;
  bool IsMouseInsideCamera() const;
  bool IsInGameplay() const { return !IsMouseOverUI() && IsMouseInsideCamera(); }

  // The signed angle in degrees from `from` to `to`, counter-clockwise
  // positive; 0 when either is (nearly) zero.
  static float SignedAngle(glm::vec2 from, glm::vec2 to);

private:
  void OnClickPress();
  void OnRightClickPress();
  void OnLongClickPress();
  void OnHoldPress();
  void OnReleasePress();
  void RaycastSelectables();
  void RaycastFloor();
  void UpdateTouchGestures();

  std::vector<engine::Handle<Selectable>> raycast_list_;
  static inline engine::Handle<PlayerControlsMouse> instance_;
};

} // namespace Furrowkin
