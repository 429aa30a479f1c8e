#include "game/player/player_controls_mouse.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_raycaster.h"
#include "game/core/game_ui.h"
#include "game/player/player_character_craft.h"
#include "game/player/the_camera.h"
#include "game/world/selectable.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(PlayerControlsMouse)

namespace {

using engine::Input;

constexpr float kSelectRayLength = 99.0f;
constexpr float kFloorRayLength = 100.0f;
constexpr float kNearestRange = 99.0f;
constexpr float kTwistLimit = 45.0f;

bool SelectionBlocked() {
  GameUI* ui = GameUI::Get();
  return (ui && ui->IsBlockingPanelOpened()) || PlayerCharacterCraft::IsFirstPlayerBuilding();
}

} // namespace

// ---- lifecycle ----

void PlayerControlsMouse::Awake() {
  instance_ = engine::Handle<PlayerControlsMouse>(this);
  MakeCurrentPointer();
  last_pos = Input::MousePosition();
}

void PlayerControlsMouse::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
  ReleaseCurrentPointer();
}

PlayerControlsMouse* PlayerControlsMouse::Get() {
  return instance_.Get();
}

void PlayerControlsMouse::Update() {
  float dt = engine::Time::DeltaTime();
  glm::vec2 pointer = GetMousePosition();
  bool in_gameplay = IsInGameplay();

  // is_holding is raised only here and can only be lowered afterwards, so a press begun over the
  // UI does not become a world hold by sliding off it.
  if (Input::GetMouseButtonDown(0) && in_gameplay) {
    hold_start = pointer;
    is_holding = true;
    can_long_click = true;
    hold_timer = 0.0f;
    hold_total_timer = 0.0f;
    OnClickPress();
  }
  if (Input::GetMouseButtonUp(0)) OnReleasePress();
  if (Input::GetMouseButtonDown(1) && in_gameplay) OnRightClickPress();

  mouse_scroll = Input::GetAxis("Mouse ScrollWheel");
  mouse_delta = glm::vec2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));

  // last_pos moves only when the threshold is crossed, so very slow motion adds up until it
  // counts.
  if (glm::distance(pointer, last_pos) > 0.01f) {
    using_timer = 0.0f;
    last_pos = pointer;
  }

  mouse_hold_left = Input::GetMouseButton(0) && in_gameplay;
  mouse_hold_right = Input::GetMouseButton(1) && in_gameplay;
  if (mouse_hold_left || mouse_hold_right) using_timer = 0.0f;
  // The timer starts at 1, so a first idle frame already carries it past the limit below and
  // has_mouse stays false. With input it was just reset and ends the frame equal to dt.
  using_timer += dt;
  if (using_timer <= 1.0f) has_mouse = true;

  is_holding = is_holding && mouse_hold_left;
  // One way only: once the pointer leaves the slop radius, coming back to hold_start does not make
  // a long click possible again.
  can_long_click =
      can_long_click && mouse_hold_left && glm::distance(pointer, hold_start) < kLongClickSlop;

  if (is_holding) {
    hold_timer += dt;
    hold_total_timer += dt;
    // A still press becomes one long click, and holds only after it; a press
    // that wandered off holds from the start.
    if (can_long_click && hold_timer > kLongClickTime) {
      can_long_click = false;
      // Restarting the timer delays the holds. A still press gives its long click just after 0.5 s
      // and its first hold just after 0.7 s, while one that wandered off early holds from just
      // after 0.2 s.
      hold_timer = 0.0f;
      OnLongClickPress();
    } else if (!can_long_click && hold_timer > kHoldTime) {
      // hold_timer is not reset here, so the hold repeats every frame until the button is let go.
      OnHoldPress();
    }
  }

  UpdateTouchGestures();
}

void PlayerControlsMouse::UpdateTouchGestures() {
  // Cleared every frame, so zoom and turn drop to zero as soon as there are not exactly two
  // touches.
  zoom_value = 0.0f;
  rotate_value = 0.0f;
  if (Input::TouchCount() != 2) {
    is_zoom_mode = false;
    return;
  }
  glm::vec2 touch1 = Input::GetTouch(0).position;
  glm::vec2 touch2 = Input::GetTouch(1).position;
  if (is_zoom_mode) {
    float height = static_cast<float>(engine::Screen::Height());
    // Dividing by the screen height makes the pinch independent of resolution: fingers going from
    // 200 to 250 pixels apart on a 1000 pixel high screen give 0.05.
    zoom_value = (glm::distance(touch1, touch2) - glm::distance(prev_touch1, prev_touch2)) / height;
    rotate_value = std::clamp(SignedAngle(prev_touch2 - prev_touch1, touch2 - touch1), -kTwistLimit,
                              kTwistLimit);
  }
  // The first frame with two touches only stores their positions, because there is no earlier pair
  // to compare with.
  is_zoom_mode = true;
  prev_touch1 = touch1;
  prev_touch2 = touch2;
}

float PlayerControlsMouse::SignedAngle(glm::vec2 from, glm::vec2 to) {
  double lengths = double(glm::length(from)) * double(glm::length(to));
  if (lengths < 1e-15) return 0.0f;
  // The cross product gives the sign and the dot product the quadrant, so the result covers -180
  // to 180. From (1, 0) to (0, 1) they are 1 and 0, which gives 90.
  double cross = double(from.x) * to.y - double(from.y) * to.x;
  double dot = double(from.x) * to.x + double(from.y) * to.y;
  return static_cast<float>(std::atan2(cross, dot) * 180.0 / 3.14159265358979323846);
}

// ---- events ----

void PlayerControlsMouse::OnClickPress() {
  if (IsMouseOverUI()) return;
  // Both casts run before the event, so listeners that query this object see the press they are
  // told about, and the nearest pick measures from the new floor_pos.
  RaycastSelectables();
  RaycastFloor();
  onClick.Invoke(floor_pos, GetNearestRaycastList(floor_pos));
}

void PlayerControlsMouse::OnRightClickPress() {
  if (IsMouseOverUI()) return;
  RaycastSelectables();
  RaycastFloor();
  onRightClick.Invoke(floor_pos, GetNearestRaycastList(floor_pos));
}

void PlayerControlsMouse::OnLongClickPress() {
  if (IsMouseOverUI()) return;
  RaycastSelectables();
  RaycastFloor();
  onLongClick.Invoke(floor_pos);
}

void PlayerControlsMouse::OnHoldPress() {
  // Tested again on each hold, since the pointer may have slid over the UI after the press began.
  if (IsMouseOverUI()) return;
  RaycastSelectables();
  RaycastFloor();
  onHold.Invoke(floor_pos);
}

void PlayerControlsMouse::OnReleasePress() {
  if (IsMouseOverUI()) return;
  RaycastSelectables();
  RaycastFloor();
  onRelease.Invoke(floor_pos);
}

void PlayerControlsMouse::MobileCheckRaycast() {
  RaycastSelectables();
  RaycastFloor();
}

// ---- ray casts ----

void PlayerControlsMouse::RaycastSelectables() {
  for (const engine::Handle<Selectable>& handle : raycast_list_)
    if (Selectable* select = handle.Get()) select->SetHover(false);
  raycast_list_.clear();
  // Returning only after the list is emptied means a cast made while selection is blocked still
  // removes the old hover marks.
  if (SelectionBlocked() || !TheCamera::GetCamera()) return;

  engine::Ray ray = GetMouseCameraRay();
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(ray.origin, ray.direction, kSelectRayLength, selectable_layer)) {
    if (!hit.collider) continue;
    Selectable* select = hit.collider->gameObject().GetComponentInParent<Selectable>();
    // An object with several colliders is hit several times but must be listed once.
    if (!select || IsInRaycast(select)) continue;
    raycast_list_.emplace_back(select);
    select->SetHover(true);
  }
}

void PlayerControlsMouse::RaycastFloor() {
  if (!TheCamera::GetCamera()) return;
  engine::Ray ray = GetMouseCameraRay();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray.origin, ray.direction, hit, kFloorRayLength, floor_layer)) {
    floor_pos = hit.point;
    return;
  }
  // No floor collider: the ground plane through the origin, when the ray
  // meets it; otherwise the last point stands.
  if (std::fabs(ray.direction.y) > 1e-6f) {
    // Solves origin.y + t * direction.y = 0: from a height of 10 with a direction y of -0.5, t is
    // 20. A negative t lies behind the ray's origin and is refused.
    float t = -ray.origin.y / ray.direction.y;
    if (t >= 0.0f) floor_pos = ray.GetPoint(t);
  }
}

std::vector<Selectable*> PlayerControlsMouse::GetRaycastList() const {
  std::vector<Selectable*> out;
  for (const engine::Handle<Selectable>& handle : raycast_list_)
    if (Selectable* select = handle.Get()) out.push_back(select);
  return out;
}

bool PlayerControlsMouse::IsInRaycast(const Selectable* select) const {
  if (!select) return false;
  for (const engine::Handle<Selectable>& handle : raycast_list_)
    if (handle.Get() == select) return true;
  return false;
}

Selectable* PlayerControlsMouse::GetNearestRaycastList(glm::vec3 pos) const {
  Selectable* nearest = nullptr;
  float best = kNearestRange;
  for (const engine::Handle<Selectable>& handle : raycast_list_) {
    Selectable* select = handle.Get();
    // Handles of destroyed objects give null and are skipped.
    if (!select || !select->CanBeClicked()) continue;
    float d = glm::distance(select->GetPosition(), pos);
    // Strictly less, so an object at exactly 99 is out and the first of two equally near ones
    // wins. With no candidate the result is null.
    if (d < best) {
      best = d;
      nearest = select;
    }
  }
  return nearest;
}

// ---- the pointer ----

bool PlayerControlsMouse::IsMouseHoldUI() const {
  return Input::GetMouseButton(0);
}

bool PlayerControlsMouse::IsDoubleTouch() const {
  return Input::TouchCount() > 1;
}

glm::vec2 PlayerControlsMouse::GetMousePosition() const {
  return Input::MousePosition();
}

glm::vec2 PlayerControlsMouse::GetClampMousePos() const {
  glm::vec2 pos = GetMousePosition();
  pos.x = std::clamp(pos.x, 0.0f, static_cast<float>(engine::Screen::Width()));
  pos.y = std::clamp(pos.y, 0.0f, static_cast<float>(engine::Screen::Height()));
  return pos;
}

glm::vec2 PlayerControlsMouse::GetCursorPosition() const {
  if (Input::CursorVisible() && !Input::CursorLocked()) return GetClampMousePos();
  return glm::vec2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f;
}

glm::vec2 PlayerControlsMouse::GetScreenPos() const {
  glm::vec2 pos = GetMousePosition();
  return pos / glm::vec2(engine::Screen::Width(), engine::Screen::Height());
}

glm::vec3 PlayerControlsMouse::GetMouseWorldPosition() const {
  engine::Camera* camera = TheCamera::GetCamera();
  if (!camera) return glm::vec3(0.0f);
  return camera->ScreenToWorldPoint(glm::vec3(GetMousePosition(), 10.0f));
}

engine::Ray PlayerControlsMouse::GetMouseCameraRay() const {
  engine::Camera* camera = TheCamera::GetCamera();
  if (!camera) return engine::Ray();
  // Uses the cursor position, not the raw pointer, so both ray casts aim through the screen centre
  // while the cursor is hidden or locked.
  return camera->ScreenPointToRay(GetCursorPosition());
}

bool PlayerControlsMouse::IsMouseOverUI() const {
  return engine::UIRaycaster::IsPointOverUI(GetMousePosition());
}

bool PlayerControlsMouse::IsMouseInsideCamera() const {
  engine::Camera* camera = TheCamera::GetCamera();
  return camera && camera->ContainsScreenPoint(GetMousePosition());
}

} // namespace Furrowkin
