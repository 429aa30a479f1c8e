#pragma once
// What a component learns when its object's collider starts or stops
// touching another solid collider (OnCollisionEnter / OnCollisionExit).
// The pointers are good for the call only.

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};
  // Points from the other collider toward this one.
  glm::vec3 normal{0.0f};
  // Negative while the two overlap.
  float separation = 0.0f;
};

struct Collision {
  // The other side of the contact.
  Collider* collider = nullptr;
  GameObject* game_object = nullptr;
  Rigidbody* rigidbody = nullptr; // nullptr for a static collider
  // This side's collider.
  Collider* this_collider = nullptr;
  // The other side's velocity relative to this side's.
  glm::vec3 relative_velocity{0.0f};
  // The contact points at the step the contact began (empty on exit).
  std::vector<ContactPoint> contacts;
};

} // namespace engine
