#pragma once
// A physics body. The colliders on its object and below it (down to the next
// Rigidbody) move with it as one compound shape. The game drives bodies by
// setting their velocity every physics step; the world writes the stepped
// pose back to the transform.
//
// Settings are fields (loaded from content; a change is picked up at the
// next physics step). Velocity, pose and the kinematic switch have setters
// that take effect at the next step too; moving the transform directly is a
// teleport.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class ForceMode : int {
  Force = 0,          // mass * distance / time^2, over the next step
  Impulse = 1,        // mass * distance / time, at once
  VelocityChange = 2, // distance / time, at once, whatever the mass
  Acceleration = 3,   // distance / time^2, over the next step, whatever the mass
};

class Rigidbody : public Component {
public:
  // ---- settings ----
  float mass = 1.0f;
  float drag = 0.0f;          // linear damping per second, 0..1
  float angular_drag = 0.05f; // angular damping per second, 0..1
  // Friction against what it touches. Bodies driven by velocity slide along
  // walls best without any.
  float friction = 0.0f;
  bool use_gravity = true;
  // Kinematic bodies are moved only by their transform and push others.
  bool is_kinematic = false;
  // Locked axes of rotation; the body can still be turned through SetRotation.
  bool freeze_rotation_x = false;
  bool freeze_rotation_y = false;
  bool freeze_rotation_z = false;

  // ---- motion ----
  // The velocity as of the last physics step, or as last set.
  glm::vec3 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec3 velocity);
  glm::vec3 AngularVelocity() const { return angular_velocity_; } // radians per second
  void SetAngularVelocity(glm::vec3 velocity);
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

  // ---- pose (world space) ----
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // Teleports: the body is there at once, with its velocity kept.
  void SetPosition(glm::vec3 position);
  void SetRotation(glm::quat rotation);
  // The way to move a body from game code; the same as the setters here.
  void MovePosition(glm::vec3 position) { SetPosition(position); }
  void MoveRotation(glm::quat rotation) { SetRotation(rotation); }

  // ---- switches ----
  bool IsKinematic() const { return is_kinematic; }
  void SetKinematic(bool kinematic) { is_kinematic = kinematic; }
  void SetUseGravity(bool gravity) { use_gravity = gravity; }
  void SetFreezeRotation(bool freeze) {
    freeze_rotation_x = freeze_rotation_y = freeze_rotation_z = freeze;
  }
  bool IsSleeping() const { return sleeping_; }
  void WakeUp() { wake_requested_ = true; }

  // Registration with the current physics world.
  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

  FK_REFLECT(Rigidbody)
  FK_FIELD(mass)
  FK_FIELD(drag)
  FK_FIELD(angular_drag)
  FK_FIELD(friction)
  FK_FIELD(use_gravity)
  FK_FIELD(is_kinematic)
  FK_FIELD(freeze_rotation_x)
  FK_FIELD(freeze_rotation_y)
  FK_FIELD(freeze_rotation_z)
  FK_REFLECT_END

private:
  friend class PhysicsWorld;
  glm::vec3 velocity_{0.0f};
  glm::vec3 angular_velocity_{0.0f};
  glm::vec3 force_{0.0f};           // accumulated for the next step (world units, mass applied)
  glm::vec3 velocity_change_{0.0f}; // accumulated impulses as a velocity change
  bool velocity_set_ = false;
  bool angular_velocity_set_ = false;
  bool wake_requested_ = false;
  bool sleeping_ = false;
};

} // namespace engine
