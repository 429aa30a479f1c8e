#pragma once
// A random point on the ground plane around a centre, as wandering animals,
// spawners and regrowth pick them: a distance up to `radius` and a heading
// in [0, 360) degrees, each drawn evenly (so points crowd toward the centre).

#include "engine/core/random.h"

#include <cmath>
#include <glm/vec3.hpp>

namespace Furrowkin {

inline glm::vec3 RandomPointAround(glm::vec3 centre, float radius) {
  constexpr float kDegToRad = 3.14159265f / 180.0f;
  float r = engine::Random::Range(0.0f, radius);
  float a = engine::Random::Range(0.0f, 360.0f);
  if (a >= 360.0f) a = 0.0f; // the float range reaches its upper end
  return centre + glm::vec3(r * std::cos(a * kDegToRad), 0.0f, r * std::sin(a * kDegToRad));
}

} // namespace Furrowkin
