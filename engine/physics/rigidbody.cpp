/*
 * Holds velocity and force requests in the body until the next physics step takes them up, and
 * ties registration with the current world to enabling, disabling and destruction. The pose has no
 * copy here: reads and writes go straight to the transform.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_world.h"

#include <glm/geometric.hpp>

namespace engine {

FK_COMPONENT(Rigidbody)

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  velocity_ = velocity;
  // The flag marks a velocity as set by the game even when the value is zero or unchanged.
  velocity_set_ = true;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
  angular_velocity_ = velocity;
  angular_velocity_set_ = true;
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  // The floor keeps an impulse from dividing by zero. With mass 2, an impulse of 10 adds 5 to the
  // velocity change and an acceleration of 10 adds 20 to the force.
  float m = mass > 1e-4f ? mass : 1e-4f;
  switch (mode) {
  case ForceMode::Force:
    force_ += force;
    break;
  case ForceMode::Acceleration:
    force_ += force * m;
    break;
  case ForceMode::Impulse:
    velocity_change_ += force / m;
    break;
  case ForceMode::VelocityChange:
    velocity_change_ += force;
    break;
  }
}

glm::vec3 Rigidbody::Position() const {
  return transform().Position();
}
glm::quat Rigidbody::Rotation() const {
  return transform().Rotation();
}

// The world sees the moved transform at the next step and carries the body
// over: one way to move a body, whoever moves it.
void Rigidbody::SetPosition(glm::vec3 position) {
  transform().SetPosition(position);
}
void Rigidbody::SetRotation(glm::quat rotation) {
  transform().SetRotation(rotation);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

Rigidbody::~Rigidbody() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

} // namespace engine
