#pragma once
// The base of every collider: a shape on its object's layer, solid or a
// trigger. A collider registers with the physics world while it is active
// and enabled. Colliders on an object with a Rigidbody (or below one) move
// with that body; the others are static and follow their transform when it
// is moved (the world picks the move up at the next physics step).
//
// The settings are public fields for content and for the code that sets a
// collider up: fields written before the collider's first physics step (or
// SyncTransforms()) are picked up there. After that, change them through the
// setters (SetCenter, SetSize, ...), or call ShapeChanged() after writing a
// field; moved transforms and layer changes are picked up by themselves, at
// the next step. SetIsTrigger switches at once. A collider moved under or
// away from a body joins or leaves it when it is next enabled.
//
// Queries never see triggers. Contacts are reported to every component of
// the objects involved: OnTriggerEnter/Exit when either side is a trigger,
// OnCollisionEnter/Exit otherwise, and only when at least one side belongs
// to a Rigidbody.

#include "engine/core/component.h"
#include "engine/core/reflect.h"
// The one Bounds type of the engine (a plain value type; it would sit best in core).
#include "engine/core/bounds.h"
#include "engine/physics/collision.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {

class Rigidbody;
struct CollisionMesh;

// A collider's shape in its object's local space, before scale.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};                // box: full size
  float radius = 0.5f;                 // sphere, capsule
  float height = 2.0f;                 // capsule: full height, caps included
  int direction = 1;                   // capsule axis: 0 x, 1 y, 2 z
  const CollisionMesh* mesh = nullptr; // mesh

  bool operator==(const ColliderShape&) const = default;
};

// The shape as it stands in the world: scale applied, pose resolved.
struct WorldShape {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  glm::vec3 position{0.0f}; // the shape's centre
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 half_extents{0.5f}; // box
  float radius = 0.5f;          // sphere, capsule
  float half_segment = 0.5f;    // capsule: half the distance between the cap centres
  int axis = 1;                 // capsule
  glm::vec3 scale{1.0f};        // the object's scale (mesh vertices are scaled by it)
  const CollisionMesh* mesh = nullptr;

  // A point of the mesh's local space placed in the world.
  glm::vec3 MeshPoint(glm::vec3 local) const { return position + rotation * (local * scale); }
};

class Collider : public Component {
public:
  // ---- settings ----
  bool is_trigger = false;
  glm::vec3 center{0.0f}; // offset of the shape from the object's origin, local space

  void SetCenter(glm::vec3 value) {
    center = value;
    ShapeChanged();
  }
  // Tells the physics world that a setting was written directly: it looks at
  // the collider again at the next step.
  void ShapeChanged();

  // ---- trigger flag ----
  // Switches at once (the field itself is picked up at the next physics step).
  void SetIsTrigger(bool trigger);
  bool IsTrigger() const { return is_trigger; }

  // ---- geometry, always current with the transform ----
  // The nearest enabled Rigidbody on this object or a parent, or nullptr.
  Rigidbody* AttachedRigidbody() const;
  // The world-space box around the shape.
  Bounds WorldBounds() const;
  // The point of the shape nearest to `point`; `point` itself when inside
  // (a mesh has no inside: its nearest surface point).
  glm::vec3 ClosestPoint(glm::vec3 point) const;
  // The surface as world-space triangles, wound so that each face's normal,
  // cross(b - a, c - a), points out of the shape. Appends to the lists.
  void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const;

  // ---- shape description (for the physics world) ----
  virtual ColliderShape Shape() const = 0;
  WorldShape ComputeWorldShape() const;
  // The mesh that Shape() points at, kept alive by whoever builds from it.
  virtual std::shared_ptr<const CollisionMesh> SharedMesh() const { return nullptr; }

  // Registration with the current physics world; a class deriving from a
  // collider that overrides these calls them too.
  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

private:
  friend class PhysicsWorld;
  void* physics_record_ = nullptr; // the current world's own record, while registered

public:
  FK_REFLECT(Collider)
  FK_FIELD(is_trigger)
  FK_FIELD(center)
  FK_REFLECT_END
};

} // namespace engine
