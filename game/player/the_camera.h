#pragma once
// The camera controller of a scene: follows the first player from a fixed
// offset, turns around it with Q/E or a two-finger twist, zooms with the
// wheel or a pinch, and has a free-look mode in which the mouse (cursor
// locked) or a gamepad look stick turns the view, within limits on looking
// up and down. It also answers which way "forward" is for the player's
// keys and stick, which camera pointer rays come from, and shakes.
//
// The view hangs from two helper objects made when the controller is
// created: a follow point "CameraTarget" on the followed character, which
// carries the turn (yaw) and in free look the tilt (pitch), and its child
// "CameraTargetCam" at the follow offset scaled by the zoom. Every frame the
// camera object copies the child's world pose. The scene places the camera
// at the follow point plus `follow_offset`, looking the way it should.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"
#include "game/world/camera_view.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace Furrowkin {

enum class FreelookMode {
  Hold = 0,    // free look while the right button is held
  Toggle = 10, // a right click switches free look on and off
  Always = 20,
  Never = 30,
};
FK_ENUM(FreelookMode, Hold, Toggle, Always, Never)

class TheCamera : public CameraView {
public:
  // The late update runs after every other component's.
  static constexpr int kExecutionOrder = 1000;

  // ---- settings ----
  bool move_enabled = true;
  float rotate_speed = 120.0f; // degrees per second per unit of key turn
  float zoom_speed = 0.5f;     // zoom per wheel step
  float zoom_in_max = 0.5f;    // the offset shrinks to at most half
  float zoom_out_max = 1.0f;   // ... and grows to at most twice
  bool smooth_camera = false;  // follow with damping instead of snapping
  float smooth_speed = 10.0f;  // inverse damping time
  float smooth_rotate_speed = 90.0f;
  float rotate_speed_touch = 10.0f; // multiplier of the two-finger twist
  float zoom_speed_touch = 1.0f;    // multiplier of the pinch
  FreelookMode freelook_mode = FreelookMode::Hold;
  float freelook_speed_x = 150.0f;                  // yaw degrees per unit of look input
  float freelook_speed_y = 120.0f;                  // pitch factor per unit of look input
  float freelook_max_up = 0.4f;                     // highest vertical part of the view direction
  float freelook_max_down = 0.8f;                   // lowest is minus this
  engine::Handle<engine::GameObject> follow_target; // empty: the first player
  glm::vec3 follow_offset{0.0f, 9.0f, -9.0f};

  FK_REFLECT(TheCamera)
  FK_FIELD(move_enabled)
  FK_FIELD(rotate_speed)
  FK_FIELD(zoom_speed)
  FK_FIELD(zoom_in_max)
  FK_FIELD(zoom_out_max)
  FK_FIELD(smooth_camera)
  FK_FIELD(smooth_speed)
  FK_FIELD(smooth_rotate_speed)
  FK_FIELD(rotate_speed_touch)
  FK_FIELD(zoom_speed_touch)
  FK_FIELD(freelook_mode)
  FK_FIELD(freelook_speed_x)
  FK_FIELD(freelook_speed_y)
  FK_FIELD(freelook_max_up)
  FK_FIELD(freelook_max_down)
  FK_FIELD(follow_target)
  FK_FIELD(follow_offset)
  FK_REFLECT_END

  // ---- run-time state ----
  glm::vec3 custom_offset{0.0f}; // added to follow_offset (swimming lowers the view)
  glm::vec3 current_vel{0.0f};   // damping velocity
  float current_zoom = 0.0f;
  float add_rotate = 0.0f; // degrees per second of turn this frame
  bool is_locked = false;  // cursor locked for free look
  glm::vec3 shake_vector{0.0f};
  float shake_timer = 0.0f;
  float shake_intensity = 1.0f;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // ---- the steps of a frame (a game may derive its own camera) ----
  virtual void UpdateControls();
  virtual void UpdateCamera();
  virtual void UpdateFreeCamera();
  virtual void SetLockMode(bool locked);
  virtual void ToggleLock();
  virtual void MoveToTarget(glm::vec3 target);
  virtual void Shake(float intensity, float duration);
  virtual void SetOffset(glm::vec3 offset);
  virtual bool IsFreelook() const;
  virtual bool IsInside(glm::vec2 screen_pos) const;
  glm::quat GetFacingRotation() const override;

  // ---- look-ups ----
  static TheCamera* Get();
  // The controller's engine camera, else the engine's main camera.
  static engine::Camera* GetCamera();
  engine::Camera* GetCam() const;
  bool IsLocked() const { return is_locked; }
  bool IsFreeRotation() const override { return IsFreelook(); }

  // ---- facing ----
  // The camera's forward (right) direction with its height dropped,
  // normalised; zero when it looks straight up or down.
  glm::vec3 GetFacingFront() const override;
  glm::vec3 GetFacingRight() const;
  glm::vec3 GetFacingDir() const;
  glm::quat GetRotation() const { return GetFacingRotation(); }

  // ---- the follow point ----
  glm::vec3 GetTargetPos() const;
  glm::quat GetTargetRotation() const;
  glm::vec3 GetTargetPosOffsetFace(float dist) const;
  engine::Transform* GetTargetTransform() const;
  engine::Transform* GetCamTargetTransform() const;

private:
  // The follow point toward `wanted` (position and rotation), damped or not.
  void Follow(glm::quat wanted);
  // The child toward the zoomed offset.
  void Zoom();
  void CopyChildPose();

  engine::Handle<engine::GameObject> target_object_;     // "CameraTarget"
  engine::Handle<engine::GameObject> cam_target_object_; // "CameraTargetCam"
  engine::Handle<engine::Camera> cam_;

  static inline engine::Handle<TheCamera> instance_;
};

} // namespace Furrowkin
