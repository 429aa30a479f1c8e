#include "engine/nav/nav_mesh_source.h"

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// Keeps one walkable entry per three indices. Vertices are copied even if no kept triangle uses
// them.
void Append(NavMeshSource& s, const std::vector<glm::vec3>& vertices,
            const std::vector<uint32_t>& indices, uint8_t walkable) {
  // Must be read before the insert: with 4 vertices already stored, the incoming triangle 0, 1, 2
  // becomes 4, 5, 6.
  uint32_t base = static_cast<uint32_t>(s.vertices.size());
  s.vertices.insert(s.vertices.end(), vertices.begin(), vertices.end());
  // Drops an unfinished triangle at the end: 8 indices give 6.
  size_t whole = indices.size() / 3 * 3;
  for (size_t i = 0; i < whole; i += 3) {
    // Checked against this batch alone, before the offset, so a bad index can't reach another
    // batch's vertices.
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
        indices[i + 2] >= vertices.size())
      continue;
    s.indices.insert(s.indices.end(),
                     {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
    s.walkable.push_back(walkable);
  }
}

// FNV-1a, 64 bits: stable across runs and machines of the same byte order.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  // Hashes raw bytes, so T must have no padding, whose contents are unspecified.
  template <typename T> void Value(const T& v) { Bytes(&v, sizeof(T)); }
};

} // namespace

void NavMeshSource::AddFloor(const std::vector<glm::vec3>& v, const std::vector<uint32_t>& i) {
  Append(*this, v, i, 1);
}

void NavMeshSource::AddSolid(const std::vector<glm::vec3>& v, const std::vector<uint32_t>& i) {
  Append(*this, v, i, 0);
}

void NavMeshSource::AddBox(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation) {
  Volume v;
  v.kind = Volume::Kind::Box;
  v.center = center;
  v.half_extents = glm::abs(half_extents);
  v.rotation = rotation;
  volumes.push_back(v);
}

// The base stays at base_center even for a negative height: -2 at y = 5 spans 5 to 7.
void NavMeshSource::AddCylinder(glm::vec3 base_center, float radius, float height) {
  Volume v;
  v.kind = Volume::Kind::Cylinder;
  v.center = base_center;
  v.radius = std::abs(radius);
  v.height = std::abs(height);
  volumes.push_back(v);
}

void NavMeshSource::AddFloorRect(glm::vec3 a, glm::vec3 b) {
  glm::vec3 lo = glm::min(a, b), hi = glm::max(a, b);
  // Wound so that the normals point up, which Recast's slope test needs to count them as walkable.
  // The quad lies at the lower of the two heights.
  AddFloor({{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}},
           {0, 1, 2, 0, 2, 3});
}

bool NavMeshSource::HasFloor() const {
  for (uint8_t w : walkable)
    if (w) return true;
  return false;
}

uint64_t NavMeshSource::Hash() const {
  Hasher h;
  // Counts go in before the arrays so that data moving from one array to the next changes the
  // hash.
  h.Value(vertices.size());
  h.Bytes(vertices.data(), vertices.size() * sizeof(glm::vec3));
  h.Value(indices.size());
  h.Bytes(indices.data(), indices.size() * sizeof(uint32_t));
  h.Bytes(walkable.data(), walkable.size());
  h.Value(volumes.size());
  // Field by field, because the one-byte kind is followed by padding.
  for (const Volume& v : volumes) {
    h.Value(v.kind);
    h.Value(v.center);
    h.Value(v.half_extents);
    h.Value(v.rotation);
    h.Value(v.radius);
    h.Value(v.height);
  }
  return h.h;
}

// Leaves `volume` untouched when it returns false.
bool NavMeshSource::VolumeOf(const Collider& collider, Volume& volume) {
  WorldShape s = collider.ComputeWorldShape();
  switch (s.kind) {
  case ColliderShape::Kind::Box:
    volume = Volume{};
    volume.kind = Volume::Kind::Box;
    volume.center = s.position;
    volume.half_extents = s.half_extents;
    volume.rotation = s.rotation;
    return true;
  case ColliderShape::Kind::Sphere:
  case ColliderShape::Kind::Capsule: {
    glm::vec3 axis(0.0f);
    axis[s.kind == ColliderShape::Kind::Capsule ? s.axis : 1] = 1.0f;
    glm::vec3 world_axis = s.rotation * axis;
    float half = s.kind == ColliderShape::Kind::Capsule ? s.half_segment : 0.0f;
    volume = Volume{};
    // Within about 8 degrees of vertical counts as upright. A sphere has no segment, so it always
    // lands here.
    if (std::abs(world_axis.y) > 0.99f || half == 0.0f) {
      // Upright: a cylinder round it.
      volume.kind = Volume::Kind::Cylinder;
      volume.radius = s.radius;
      // Radius 0.5 and half segment 1 give height 3, with the base 1.5 below the centre.
      volume.height = 2.0f * (half + s.radius);
      volume.center = s.position - glm::vec3(0.0f, half + s.radius, 0.0f);
    } else {
      // Lying down: the box round it.
      Bounds b = collider.WorldBounds();
      // The rotation stays identity from the reset above, as the bounds are already in world
      // space.
      volume.kind = Volume::Kind::Box;
      volume.center = b.center;
      volume.half_extents = b.extents;
    }
    return true;
  }
  case ColliderShape::Kind::Mesh:
    return false;
  }
  return false;
}

NavMeshSource NavMeshSource::FromPhysics(const PhysicsWorld& physics,
                                         const NavMeshSettings& settings,
                                         std::vector<Collider*>* used,
                                         const std::function<bool(const Collider&)>& accept) {
  return FromColliders(physics.Colliders(), settings, used, accept);
}

NavMeshSource NavMeshSource::FromColliders(const std::vector<Collider*>& colliders,
                                           const NavMeshSettings& settings,
                                           std::vector<Collider*>* used,
                                           const std::function<bool(const Collider&)>& accept) {
  NavMeshSource source;
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  for (Collider* c : colliders) {
    if (c->is_trigger || c->IsDestroying() || c->gameObject().IsDestroying()) continue;
    if (c->AttachedRigidbody() || (accept && !accept(*c))) continue;
    int layer = c->gameObject().layer();
    bool floor = Physics::IsLayerInMask(layer, settings.floor_mask);
    bool obstacle = !floor && Physics::IsLayerInMask(layer, settings.obstacle_mask);
    if (!floor && !obstacle) continue;
    vertices.clear();
    indices.clear();
    c->AppendTriangles(vertices, indices);
    if (floor) {
      source.AddFloor(vertices, indices);
    } else {
      source.AddSolid(vertices, indices);
      Volume v;
      if (VolumeOf(*c, v)) source.volumes.push_back(v);
    }
    if (used) used->push_back(c);
  }
  return source;
}

} // namespace engine
