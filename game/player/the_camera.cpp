#include "game/player/the_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/game_ui.h"
#include "game/player/player_character.h"
#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(TheCamera)

namespace {

namespace mathf = engine::mathf;

// The look stick is a rate, not a distance: its turn per frame is scaled so
// that it matches a 60 fps frame, whatever the frame rate.
constexpr float kLookStickReferenceFps = 60.0f;

// The result is either a unit vector or exactly zero, the latter when the vector points straight
// up or down. GetFacingRotation relies on this.
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  float length = glm::length(v);
  return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

bool BlockingPanelOpen() {
  GameUI* ui = GameUI::Get();
  return ui && ui->IsBlockingPanelOpened();
}

} // namespace

// ---- lifecycle ----

void TheCamera::Awake() {
  instance_ = engine::Handle<TheCamera>(this);
  MakeCurrentView();
  cam_ = engine::Handle<engine::Camera>(gameObject().GetComponent<engine::Camera>());

  engine::GameObject* target = engine::GameObject::Create("CameraTarget");
  target->transform().SetPosition(transform().Position() - follow_offset);
  engine::GameObject* child = engine::GameObject::Create("CameraTargetCam", &target->transform());
  child->transform().SetLocalPosition(follow_offset);
  child->transform().SetLocalRotation(transform().LocalRotation());
  target_object_ = target->handle();
  cam_target_object_ = child->handle();
}

void TheCamera::Start() {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    mouse->onRightClick.AddListener(this, [this](glm::vec3, Selectable*) { ToggleLock(); });
}

void TheCamera::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
  ReleaseCurrentView();
  if (is_locked) {
    engine::Input::SetCursorLocked(false);
    engine::Input::SetCursorVisible(true);
  }
}

void TheCamera::LateUpdate() {
  if (!follow_target.Get()) {
    // Found this frame, followed from the next one.
    if (PlayerCharacter* first = PlayerCharacter::GetFirst())
      follow_target = first->gameObject().handle();
    return;
  }
  if (!move_enabled || !GetTargetTransform()) return;

  UpdateControls();
  if (IsFreelook())
    UpdateFreeCamera();
  else
    UpdateCamera();

  if (is_locked && BlockingPanelOpen()) ToggleLock();

  if (shake_timer > 0.0f) {
    shake_timer -= engine::Time::DeltaTime();
    float t = shake_timer;
    shake_vector = glm::vec3(std::cos(8.0f * mathf::kPi * t) * 0.02f,
                             std::sin(7.0f * mathf::kPi * t) * 0.02f, 0.0f);
    // Added after the pose was copied from the rig, which the shake never touches, so offsets do
    // not pile up: the next copy overwrites them. The sway is at most 0.02 times the intensity on
    // each axis.
    transform().SetPosition(transform().Position() + shake_vector * shake_intensity);
  }
}

// ---- the steps of a frame ----

void TheCamera::UpdateControls() {
  // Behind a blocking panel nothing is read; the turn rate of the last frame
  // before it opened is cleared, so the view does not keep spinning.
  if (BlockingPanelOpen()) {
    add_rotate = 0.0f;
    return;
  }

  PlayerControls* controls = PlayerControls::Get(0);
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  float key_turn = controls ? controls->GetRotateCam() : 0.0f;
  float twist = mouse ? mouse->GetTouchRotate() : 0.0f;
  add_rotate = key_turn * rotate_speed + twist * rotate_speed_touch;

  float pinch = mouse ? mouse->GetTouchZoom() : 0.0f;
  float scroll = mouse ? mouse->GetMouseScroll() : 0.0f;
  current_zoom += pinch * zoom_speed_touch + scroll * zoom_speed;
  // Positive zoom moves closer, because Zoom scales the offset by 1 - current_zoom: 0.25 turns a
  // distance of 12 into 9, and -0.5 turns it into 18.
  current_zoom = std::clamp(current_zoom, -zoom_out_max, zoom_in_max);

  switch (freelook_mode) {
  case FreelookMode::Hold:
    // Runs every frame, but SetLockMode acts only on a change. Without a mouse the view is
    // unlocked.
    SetLockMode(mouse && mouse->IsMouseHoldRight());
    break;
  case FreelookMode::Always:
    SetLockMode(true);
    break;
  case FreelookMode::Never:
    SetLockMode(false);
    break;
  case FreelookMode::Toggle:
    break; // the right click toggles
  }

  // Comes after the mode switch so that it has the last word: with a gamepad the cursor shows only
  // while unlocked and the mouse was used within the last second.
  if (controls && controls->IsGamePad())
    engine::Input::SetCursorVisible(!is_locked && mouse && mouse->IsUsingMouse());
}

void TheCamera::UpdateCamera() {
  engine::Transform* target = GetTargetTransform();
  glm::vec3 euler = target->EulerAngles();
  float dt = engine::Time::DeltaTime();
  // add_rotate is scaled by the frame time: 90 at 60 fps turns the view 1.5 degrees per frame.
  // Roll is forced to zero.
  glm::quat wanted = mathf::Euler(euler.x, euler.y + add_rotate * dt, 0.0f);
  Follow(wanted);
  Zoom();
  CopyChildPose();
}

void TheCamera::UpdateFreeCamera() {
  engine::Transform* target = GetTargetTransform();
  glm::vec2 look(0.0f);
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  if (is_locked && mouse) look += mouse->GetMouseDelta();
  PlayerControls* controls = PlayerControls::Get(0);
  // The mouse delta is already a distance for this frame and is added as it is. The stick is
  // scaled by 1 at 60 fps and by 2 at 30 fps.
  if (controls && controls->IsGamePad())
    look += controls->GetFreelook() * engine::Time::DeltaTime() * kLookStickReferenceFps;

  glm::quat before = target->Rotation();
  // Yaw turns about the world's up and pitch about the target's own right, which keeps the horizon
  // level; any roll left over is dropped when wanted is built.
  glm::quat yaw = mathf::AngleAxis(freelook_speed_x * look.x, mathf::kUp);
  glm::quat pitch = mathf::AngleAxis(freelook_speed_y * look.y * -0.5f, target->Right());
  glm::vec3 euler = mathf::EulerAngles(yaw * pitch * before);
  glm::quat wanted = mathf::Euler(euler.x, euler.y, 0.0f);

  Follow(wanted);
  Zoom();

  // Past a limit the whole frame's turn is undone, yaw included.
  glm::vec3 view = GetCamTargetTransform()->Forward();
  // The limits compare with the y of a unit forward vector, not with degrees: 0.5 means 30 degrees
  // up. The child's forward is used because it includes the camera's own tilt, and the undo must
  // precede the copy below. The position step stays.
  if (view.y > freelook_max_up || view.y < -freelook_max_down) target->SetRotation(before);
  CopyChildPose();
}

void TheCamera::Follow(glm::quat wanted) {
  engine::Transform* target = GetTargetTransform();
  engine::GameObject* followed = follow_target.Get();
  glm::vec3 goal = followed ? followed->transform().Position() : target->Position();
  float dt = engine::Time::DeltaTime();
  if (smooth_camera) {
    // A higher smooth_speed means a shorter damping time: 5 gives 0.2. Zero gives no damping time
    // instead of a division by zero.
    float damping = smooth_speed > 0.0f ? 1.0f / smooth_speed : 0.0f;
    target->SetPosition(mathf::SmoothDamp(target->Position(), goal, current_vel, damping, dt));
    target->SetRotation(mathf::Slerp(target->Rotation(), wanted, smooth_rotate_speed * dt));
  } else {
    target->SetPosition(goal);
    target->SetRotation(wanted);
  }
}

void TheCamera::Zoom() {
  engine::Transform* child = GetCamTargetTransform();
  glm::vec3 goal = (follow_offset + custom_offset) * (1.0f - current_zoom);
  // The clamp stops the child from overshooting its goal on frames longer than 0.1 s. At 60 fps it
  // closes a sixth of the gap per frame.
  float t = std::clamp(10.0f * engine::Time::DeltaTime(), 0.0f, 1.0f);
  child->SetLocalPosition(child->LocalPosition() + (goal - child->LocalPosition()) * t);
}

void TheCamera::CopyChildPose() {
  engine::Transform* child = GetCamTargetTransform();
  transform().SetPositionAndRotation(child->Position(), child->Rotation());
}

// ---- commands ----

void TheCamera::SetLockMode(bool locked) {
  // Leaving early keeps the per-frame calls from rewriting cursor visibility that was set
  // elsewhere, as UpdateControls does for gamepads.
  if (locked == is_locked) return;
  is_locked = locked;
  engine::Input::SetCursorLocked(locked);
  engine::Input::SetCursorVisible(!locked);
}

void TheCamera::ToggleLock() {
  // In the other modes UpdateControls decides the lock, so right clicks are ignored here.
  if (freelook_mode == FreelookMode::Toggle) SetLockMode(!is_locked);
}

void TheCamera::MoveToTarget(glm::vec3 target_pos) {
  engine::Transform* target = GetTargetTransform();
  if (!target) return;
  glm::vec3 shift = target_pos - target->Position();
  target->SetPosition(target_pos);
  // Camera and target shift by the same amount, so the framing is kept, and the velocity is
  // cleared so that smoothing does not carry the old motion on.
  transform().SetPosition(transform().Position() + shift);
  current_vel = glm::vec3(0.0f);
}

void TheCamera::Shake(float intensity, float duration) {
  // A new shake replaces the running one; a duration of zero or less ends it.
  shake_timer = duration;
  shake_intensity = intensity;
}

void TheCamera::SetOffset(glm::vec3 offset) {
  // Takes effect through Zoom, which eases towards it and scales it with the zoom.
  custom_offset = offset;
}

// ---- queries ----

bool TheCamera::IsFreelook() const {
  // Tested first, so this mode rules out free look even with a gamepad.
  if (freelook_mode == FreelookMode::Never) return false;
  PlayerControls* controls = PlayerControls::Get(0);
  return is_locked || (controls && controls->IsGamePad());
}

bool TheCamera::IsInside(glm::vec2 screen_pos) const {
  engine::Camera* camera = GetCam();
  return camera && camera->ContainsScreenPoint(screen_pos);
}

glm::quat TheCamera::GetFacingRotation() const {
  glm::vec3 front = GetFacingFront();
  // Looking straight up or down leaves no heading to build a rotation from, so the identity stands
  // in.
  if (glm::length(front) < 0.5f) return mathf::Identity();
  return mathf::LookRotation(front, mathf::kUp);
}

TheCamera* TheCamera::Get() {
  return instance_.Get();
}

engine::Camera* TheCamera::GetCamera() {
  if (TheCamera* camera = Get())
    if (engine::Camera* cam = camera->GetCam()) return cam;
  // Without an instance, or when its object has no live camera, callers get the engine's main one,
  // which they still test for null.
  return engine::Camera::Main();
}

engine::Camera* TheCamera::GetCam() const {
  return cam_.Get();
}

glm::vec3 TheCamera::GetFacingFront() const {
  return Flat(transform().Forward());
}

glm::vec3 TheCamera::GetFacingRight() const {
  return Flat(transform().Right());
}

glm::vec3 TheCamera::GetFacingDir() const {
  // Keeps the pitch, unlike GetFacingFront, which is flattened to the ground.
  return transform().Forward();
}

glm::vec3 TheCamera::GetTargetPos() const {
  engine::Transform* target = GetTargetTransform();
  return target ? target->Position() : transform().Position();
}

glm::quat TheCamera::GetTargetRotation() const {
  engine::Transform* target = GetTargetTransform();
  return target ? target->Rotation() : transform().Rotation();
}

glm::vec3 TheCamera::GetTargetPosOffsetFace(float dist) const {
  return GetTargetPos() + GetFacingFront() * dist;
}

engine::Transform* TheCamera::GetTargetTransform() const {
  // The rig objects are held by handle, so a destroyed target yields null and callers such as
  // LateUpdate and MoveToTarget stop there.
  engine::GameObject* target = target_object_.Get();
  return target ? &target->transform() : nullptr;
}

engine::Transform* TheCamera::GetCamTargetTransform() const {
  engine::GameObject* child = cam_target_object_.Get();
  return child ? &child->transform() : nullptr;
}

} // namespace Furrowkin
