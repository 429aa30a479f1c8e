#pragma once
// An axis-aligned box in world space, given by its centre and half-size.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f}; // half the size on each axis

  static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) {
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
  }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  glm::vec3 Size() const { return extents * 2.0f; }

  bool Contains(glm::vec3 p) const {
    glm::vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& other) const {
    glm::vec3 d = glm::abs(center - other.center), r = extents + other.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
  // Grows the box to take in `p`.
  void Encapsulate(glm::vec3 p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
  void Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
  }
  glm::vec3 ClosestPoint(glm::vec3 p) const { return glm::clamp(p, Min(), Max()); }
};

} // namespace engine
