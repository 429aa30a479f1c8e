#pragma once
// One hit of a ray cast against the physics world.

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f}; // the surface normal at `point`, unit length
  float distance = 0.0f;  // from the ray's origin to `point`
  Collider* collider = nullptr;
  GameObject* game_object = nullptr;
  Rigidbody* rigidbody = nullptr; // the body the collider belongs to, if any
  int layer = 0;                  // the collider's object's layer
  int triangle_index = -1;        // for mesh colliders, the triangle hit
};

} // namespace engine
