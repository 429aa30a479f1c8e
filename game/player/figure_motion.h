#pragma once
// The little maths of procedural figures (the player's and the animals'):
// turns about a joint and the easing curves of their motions.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Furrowkin::figure {

constexpr float kPi = 3.14159265f;
constexpr float kDegToRad = kPi / 180.0f;

// A turn of `degrees` about `axis`.
inline glm::mat4 Rotate(float degrees, glm::vec3 axis) {
  return glm::rotate(glm::mat4(1.0f), degrees * kDegToRad, axis);
}

// A turn about the x axis: positive tips forward and down.
inline glm::mat4 Pitch(float degrees) {
  return Rotate(degrees, glm::vec3(1.0f, 0.0f, 0.0f));
}

// `rotation` applied about `pivot` instead of the origin.
inline glm::mat4 About(glm::vec3 pivot, const glm::mat4& rotation) {
  return glm::translate(glm::mat4(1.0f), pivot) * rotation *
         glm::translate(glm::mat4(1.0f), -pivot);
}

// Eases in and out over u from 0 to 1.
inline float Smooth(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3.0f - 2.0f * u);
}

// Rises and falls back over u from 0 to 1.
inline float Bump(float u) {
  return std::sin(std::clamp(u, 0.0f, 1.0f) * kPi);
}

} // namespace Furrowkin::figure
