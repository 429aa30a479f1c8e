#pragma once
// The physics world: a Bullet collision and dynamics world behind a small
// interface. One world is current at a time; the application creates it and
// adds it to the World's systems:
//
//   engine::PhysicsWorld physics;
//   engine::World::Get().AddSystem(&physics);
//
// Each physics step it brings changed colliders up to date, applies the
// bodies' velocities, steps, writes the bodies back to their transforms and
// reports contacts that began or ended. Static colliders (those without a
// body) cost nothing while they rest: their transforms tell the world when
// they move (see TransformWatcher), and a changed layer or setting asks for
// a look (Collider::ShapeChanged). Colliders of bodies are checked every
// step. Queries see the world as of the last step (or SyncTransforms); they
// skip triggers always.

#include "engine/core/world.h"
#include "engine/physics/raycast_hit.h"

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

// Told when static colliders (those without a body) come, change or go; the
// navigation mesh follows placed and removed obstacles this way. A collider
// handed to StaticColliderRemoved may be on its way out: use it as a key.
class StaticColliderListener {
public:
  virtual ~StaticColliderListener() = default;
  virtual void StaticColliderAdded(Collider& /*collider*/) {}
  virtual void StaticColliderRemoved(Collider& /*collider*/) {}
  // Moved, turned, resized or put on another layer.
  virtual void StaticColliderChanged(Collider& /*collider*/) {}
  // Every collider is gone at once (world reset, or the world itself going).
  virtual void StaticCollidersCleared() {}
  // The world is going: forget it.
  virtual void PhysicsWorldDestroyed() {}
};

class PhysicsWorld : public EngineSystem {
public:
  // Becomes the current world and takes in every collider and body already
  // active in the World.
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world queries and components use, or nullptr.
  static PhysicsWorld* Current();
  void MakeCurrent();

  // ---- settings ----
  glm::vec3 Gravity() const;
  void SetGravity(glm::vec3 gravity);
  // The layer collision matrix: whether contacts between objects on layers
  // `a` and `b` are ignored (both ways). Queries are not affected.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // ---- queries (triggers never count; a mask bit per layer) ----
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance, int layer_mask,
               RaycastHit& hit) const;
  // Every hit along the ray, nearest first.
  void RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance, int layer_mask,
                  std::vector<RaycastHit>& hits) const;
  // Colliders that overlap or touch the box / sphere, in creation order.
  void OverlapBox(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation, int layer_mask,
                  std::vector<Collider*>& colliders) const;
  void OverlapSphere(glm::vec3 center, float radius, int layer_mask,
                     std::vector<Collider*>& colliders) const;
  // Brings the physics side up to date with every transform and collider
  // setting changed since the last step (the steps do this themselves).
  void SyncTransforms();

  // ---- what is in the world ----
  // Every registered collider, in registration order.
  std::vector<Collider*> Colliders() const;
  size_t ColliderCount() const;
  size_t BodyCount() const;

  // ---- EngineSystem ----
  void PhysicsStep(float fixed_delta) override;
  void ObjectDestroyed(GameObject& object) override;
  void WorldReset() override;

  // ---- registration, called by the components ----
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  // Rebuilds the collider's physics object (trigger switch).
  void RefreshCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);

  void AddListener(StaticColliderListener* listener);
  void RemoveListener(StaticColliderListener* listener);

  // ---- for benchmarks: the same ray straight through Bullet ----
  // Bullet's own closest-hit callback, no layer or trigger filtering.
  bool RawRaycast(glm::vec3 from, glm::vec3 to) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
