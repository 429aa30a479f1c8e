#pragma once
// A half-line: an origin and a unit direction.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(glm::vec3 o, glm::vec3 d) : origin(o), direction(glm::normalize(d)) {}
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
