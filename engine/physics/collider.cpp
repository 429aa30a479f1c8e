/*
 * Turns collider components into world-space shapes and keeps PhysicsWorld told of them.
 * ComputeWorldShape is the shared step: it applies the transform to the local Shape(), and
 * WorldBounds, ClosestPoint and AppendTriangles each branch on the kind of the result. The shape
 * is worked out anew on every call, so these queries follow the current transform and fields.
 * Enabling adds the collider to the current world, while disabling and destruction remove it.
 */
#include "engine/physics/collider.h"

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

FK_COMPONENT(Collider)
FK_COMPONENT(BoxCollider)
FK_COMPONENT(SphereCollider)
FK_COMPONENT(CapsuleCollider)
FK_COMPONENT(MeshCollider)

namespace {

glm::vec3 AxisVector(int axis) {
  glm::vec3 v(0.0f);
  // Out-of-range axes are clamped rather than rejected: -1 gives X and 5 gives Z.
  v[std::clamp(axis, 0, 2)] = 1.0f;
  return v;
}

float MaxComponent(glm::vec3 v) {
  return std::max({v.x, v.y, v.z});
}

glm::vec3 ClosestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Equal ends would divide by zero below. ClosestPoint relies on this for spheres, whose segment
  // has no length.
  if (len2 <= 0.0f) return a;
  float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// The point of triangle abc nearest to p, by Voronoi regions.
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  // d1 to d6 are the edges ab and ac dotted with p as seen from a, b and c in turn. Their signs
  // tell whether p lies nearest a corner, an edge or the inside.
  glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  glm::vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  // vc, vb and va are unscaled barycentric weights of c, b and a; one at or below zero puts p on
  // the outer side of the opposite edge. The edge share comes from the dots: d1 = 1 and d3 = -3
  // give 1 / 4 of the way from a to b.
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  glm::vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // All three weights are positive here, so dividing by their sum gives the point straight below p
  // inside the triangle.
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Adds triangle (a, b, c) of `vertices`, flipped if needed so that its
// normal points along `outward`.
void AddOutwardTriangle(const std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices,
                        uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
  glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
  // Swapping two corners reverses the winding and so the normal. A triangle with no area gives 0
  // and keeps its order.
  if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

// A sphere (half_segment 0) or a capsule as latitude rings, for the
// navigation bake and debug drawing; coarse on purpose.
void AppendRoundShape(const WorldShape& s, std::vector<glm::vec3>& vertices,
                      std::vector<uint32_t>& indices) {
  constexpr int kRings = 6, kSegments = 8;
  constexpr float kPi = 3.14159265358979f;
  // A sphere looks the same along any axis, so Y is used and its axis field is not read.
  int axis = s.kind == ColliderShape::Kind::Capsule ? std::clamp(s.axis, 0, 2) : 1;
  glm::vec3 up = AxisVector(axis), side_a = AxisVector((axis + 1) % 3),
            side_b = AxisVector((axis + 2) % 3);
  float offset = s.kind == ColliderShape::Kind::Capsule ? s.half_segment : 0.0f;
  auto place = [&](glm::vec3 local) { return s.position + s.rotation * local; };

  // Latitudes from the bottom pole to the top one; a capsule repeats the
  // equator so that its two halves can be pushed apart.
  std::vector<std::pair<float, float>> rings; // (latitude, axial offset)
  // The poles, k = 0 and k = 6, are single vertices added apart. The five latitudes between are
  // -60, -30, 0, 30 and 60 degrees, so a sphere gets 2 + 5 * 8 = 42 vertices and a capsule with a
  // straight part 50.
  for (int k = 1; k < kRings; ++k) {
    float lat = -kPi / 2 + kPi * float(k) / kRings;
    bool equator = k * 2 == kRings;
    if (equator && offset > 0.0f) {
      rings.push_back({lat, -offset});
      rings.push_back({lat, offset});
    } else {
      rings.push_back({lat, lat < 0 ? -offset : offset});
    }
  }
  uint32_t base = static_cast<uint32_t>(vertices.size());
  // ring_vertex counts on this order: bottom pole, then the rings from low to high, then the top
  // pole.
  vertices.push_back(place(-up * (s.radius + offset)));
  for (auto [lat, shift] : rings) {
    for (int j = 0; j < kSegments; ++j) {
      float lon = 2 * kPi * float(j) / kSegments;
      glm::vec3 dir =
          up * std::sin(lat) + (side_a * std::cos(lon) + side_b * std::sin(lon)) * std::cos(lat);
      vertices.push_back(place(dir * s.radius + up * shift));
    }
  }
  uint32_t top = static_cast<uint32_t>(vertices.size());
  vertices.push_back(place(up * (s.radius + offset)));

  auto ring_vertex = [&](size_t ring, int j) {
    // The modulo joins the last segment to the first: j = 8 is vertex 0 of the ring again.
    return base + 1 + static_cast<uint32_t>(ring * kSegments + (j % kSegments));
  };
  auto outward = [&](uint32_t a, uint32_t b, uint32_t c) {
    // From the shape's centre to the triangle's middle; this points outward because the shape is
    // convex around that centre.
    return (vertices[a] + vertices[b] + vertices[c]) / 3.0f - s.position;
  };
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
    AddOutwardTriangle(vertices, indices, a, b, c, outward(a, b, c));
  };
  for (int j = 0; j < kSegments; ++j) {
    tri(base, ring_vertex(0, j), ring_vertex(0, j + 1));
    tri(top, ring_vertex(rings.size() - 1, j), ring_vertex(rings.size() - 1, j + 1));
  }
  // Each pair of neighbouring rings is joined by quads, split along a-d. For a capsule, the pair
  // of equator rings forms the straight wall.
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int j = 0; j < kSegments; ++j) {
      uint32_t a = ring_vertex(r, j), b = ring_vertex(r, j + 1), c = ring_vertex(r + 1, j),
               d = ring_vertex(r + 1, j + 1);
      tri(a, b, d);
      tri(a, d, c);
    }
  }
}

} // namespace

void Collider::SetIsTrigger(bool trigger) {
  if (is_trigger == trigger) return;
  is_trigger = trigger;
  // Unlike shape changes, which go through the transform's watcher, this reaches the world
  // directly.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RefreshCollider(*this);
}

void Collider::ShapeChanged() {
  transform().NotifyWatcher();
}

// Searches this object first, then its parents, so the nearest body wins. A disabled or inactive
// one is passed over and the search goes on upward.
Rigidbody* Collider::AttachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->Parent())
    for (Component* c : t->gameObject().Components())
      if (auto* body = ComponentCast<Rigidbody>(c); body && body->IsActiveAndEnabled()) return body;
  return nullptr;
}

WorldShape Collider::ComputeWorldShape() const {
  const ColliderShape s = Shape();
  const Transform& t = transform();
  WorldShape w;
  w.kind = s.kind;
  w.position = t.TransformPoint(s.center);
  w.rotation = t.Rotation();
  // Mirrored objects have negative scale; the absolute value keeps half sizes and radii from
  // turning negative.
  w.scale = glm::abs(t.LossyScale());
  w.mesh = s.mesh;
  switch (s.kind) {
  case ColliderShape::Kind::Box:
    w.half_extents = glm::abs(s.size) * 0.5f * w.scale;
    break;
  case ColliderShape::Kind::Sphere:
    // A sphere cannot be stretched, so the largest scale wins: radius 0.5 under scale (1, 2, 3)
    // becomes 1.5.
    w.radius = std::abs(s.radius) * MaxComponent(w.scale);
    break;
  case ColliderShape::Kind::Capsule: {
    w.axis = std::clamp(s.direction, 0, 2);
    // The radius follows the larger of the two side scales and the height its own axis. Radius
    // 0.5, height 2 and scale (1, 2, 1) along Y give radius 0.5, half height 2 and half segment
    // 1.5. A height too short for its caps is raised to the radius, leaving a half segment of 0,
    // which is a ball.
    float side_scale = std::max(w.scale[(w.axis + 1) % 3], w.scale[(w.axis + 2) % 3]);
    w.radius = std::abs(s.radius) * side_scale;
    float half_height = std::max(std::abs(s.height) * w.scale[w.axis] * 0.5f, w.radius);
    w.half_segment = half_height - w.radius;
    break;
  }
  case ColliderShape::Kind::Mesh:
    break;
  }
  return w;
}

Bounds Collider::WorldBounds() const {
  const WorldShape s = ComputeWorldShape();
  switch (s.kind) {
  case ColliderShape::Kind::Box: {
    glm::mat3 r = glm::mat3_cast(s.rotation);
    glm::vec3 e(0.0f);
    // Each column is a box axis in world space, and its absolute value is how far that axis
    // reaches along X, Y and Z. Half extents (1, 2, 3) turned 90 degrees about Z give (2, 1, 3).
    for (int col = 0; col < 3; ++col) e += glm::abs(r[col]) * s.half_extents[col];
    return Bounds{s.position, e};
  }
  case ColliderShape::Kind::Sphere:
    return Bounds{s.position, glm::vec3(s.radius)};
  case ColliderShape::Kind::Capsule: {
    glm::vec3 axis = s.rotation * AxisVector(s.axis);
    return Bounds{s.position, glm::abs(axis) * s.half_segment + glm::vec3(s.radius)};
  }
  case ColliderShape::Kind::Mesh: {
    if (!s.mesh || s.mesh->vertices.empty()) return Bounds{s.position, glm::vec3(0.0f)};
    // Starts from corner 0, the minimum, since a default Bounds would pull in the world origin.
    // Bits 0, 1 and 2 of `corner` then pick the maximum on X, Y and Z. Only these eight corners
    // are transformed, not every vertex, so a rotated mesh may get a looser box than its vertices
    // need.
    Bounds b{s.MeshPoint(s.mesh->min), glm::vec3(0.0f)};
    for (int corner = 1; corner < 8; ++corner) {
      glm::vec3 local((corner & 1) ? s.mesh->max.x : s.mesh->min.x,
                      (corner & 2) ? s.mesh->max.y : s.mesh->min.y,
                      (corner & 4) ? s.mesh->max.z : s.mesh->min.z);
      b.Encapsulate(s.MeshPoint(local));
    }
    return b;
  }
  }
  return Bounds{s.position, glm::vec3(0.0f)};
}

glm::vec3 Collider::ClosestPoint(glm::vec3 point) const {
  const WorldShape s = ComputeWorldShape();
  switch (s.kind) {
  case ColliderShape::Kind::Box: {
    // Clamping works only along the box's own axes, so the point is turned into its frame and
    // back. A point inside comes back as itself, apart from rounding.
    glm::vec3 local = glm::inverse(s.rotation) * (point - s.position);
    return s.position + s.rotation * glm::clamp(local, -s.half_extents, s.half_extents);
  }
  case ColliderShape::Kind::Sphere:
  case ColliderShape::Kind::Capsule: {
    glm::vec3 axis = s.rotation * AxisVector(s.axis);
    float half = s.kind == ColliderShape::Kind::Capsule ? s.half_segment : 0.0f;
    // Sphere and capsule are both a core segment grown by a radius; for a sphere the half length
    // is 0 and the core is its centre.
    glm::vec3 core = ClosestOnSegment(point, s.position - axis * half, s.position + axis * half);
    glm::vec3 d = point - core;
    float len = glm::length(d);
    // Points inside are returned unchanged, which also keeps a zero length out of the division.
    // Outside, with radius 1 and length 4, d shrinks to a quarter.
    if (len <= s.radius) return point;
    return core + d * (s.radius / len);
  }
  case ColliderShape::Kind::Mesh: {
    if (!s.mesh || s.mesh->indices.empty()) return s.position;
    glm::vec3 best = s.position;
    float best_d2 = INFINITY;
    const auto& v = s.mesh->vertices;
    const auto& idx = s.mesh->indices;
    // Tries every triangle, so the cost grows with the mesh. The answer lies on the surface even
    // for a point enclosed by the mesh, unlike the other kinds, which return such a point itself.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      glm::vec3 q = ClosestOnTriangle(point, s.MeshPoint(v[idx[i]]), s.MeshPoint(v[idx[i + 1]]),
                                      s.MeshPoint(v[idx[i + 2]]));
      float d2 = glm::dot(q - point, q - point);
      if (d2 < best_d2) {
        best_d2 = d2;
        best = q;
      }
    }
    return best;
  }
  }
  return point;
}

void Collider::AppendTriangles(std::vector<glm::vec3>& vertices,
                               std::vector<uint32_t>& indices) const {
  const WorldShape s = ComputeWorldShape();
  switch (s.kind) {
  case ColliderShape::Kind::Box: {
    // New indices start after the vertices already present, so several colliders can be appended
    // to the same lists.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (int corner = 0; corner < 8; ++corner) {
      glm::vec3 local((corner & 1) ? s.half_extents.x : -s.half_extents.x,
                      (corner & 2) ? s.half_extents.y : -s.half_extents.y,
                      (corner & 4) ? s.half_extents.z : -s.half_extents.z);
      vertices.push_back(s.position + s.rotation * local);
    }
    // Each face: its four corners in ring order, walking the other two axes.
    for (int axis = 0; axis < 3; ++axis) {
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (int side = 0; side < 2; ++side) {
        uint32_t ring[4];
        // The corner number holds one bit per axis, as in the loop above. For axis 0 and side 1
        // the ring is 1, 3, 7, 5: the +X corners walked around the face, so that 0-2 is a diagonal
        // and both triangles fill it.
        const int steps[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k)
          ring[k] = base +
                    static_cast<uint32_t>((side << axis) | (steps[k][0] << u) | (steps[k][1] << v));
        glm::vec3 outward = s.rotation * (AxisVector(axis) * (side ? 1.0f : -1.0f));
        AddOutwardTriangle(vertices, indices, ring[0], ring[1], ring[2], outward);
        AddOutwardTriangle(vertices, indices, ring[0], ring[2], ring[3], outward);
      }
    }
    break;
  }
  case ColliderShape::Kind::Sphere:
  case ColliderShape::Kind::Capsule:
    AppendRoundShape(s, vertices, indices);
    break;
  case ColliderShape::Kind::Mesh: {
    if (!s.mesh) break;
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (const glm::vec3& v : s.mesh->vertices) vertices.push_back(s.MeshPoint(v));
    // Indices are shifted past the earlier vertices. The mesh keeps its own winding, with no
    // outward test as for the other shapes.
    for (uint32_t i : s.mesh->indices) indices.push_back(base + i);
    break;
  }
  }
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

Collider::~Collider() {
  // Covers a collider destroyed while still registered; after OnDisable it is a second removal of
  // the same collider. The derived part is already gone here, so a call to Shape() would no longer
  // reach the derived class.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

} // namespace engine
