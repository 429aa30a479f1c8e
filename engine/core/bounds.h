#pragma once
// An axis-aligned box in world (or mesh) space: a centre and half-sizes.

#include <algorithm>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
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

  void Encapsulate(glm::vec3 point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
  }
  void Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
  }
  bool Contains(glm::vec3 point) const {
    glm::vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& other) const {
    glm::vec3 d = glm::abs(other.center - center);
    glm::vec3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // The point of the box nearest to `point` (the point itself when inside).
  glm::vec3 ClosestPoint(glm::vec3 point) const { return glm::clamp(point, Min(), Max()); }

  // The world box around this box moved by `m` (a box around the moved box).
  Bounds Transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
    return Bounds{c, e};
  }
};

} // namespace engine
