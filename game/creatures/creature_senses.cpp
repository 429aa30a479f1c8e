#include "game/creatures/creature_senses.h"

#include "engine/core/transform.h"
#include "game/player/the_camera.h"
#include "game/world/selectable.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Furrowkin {

bool InViewCone(const engine::Transform& self, glm::vec3 pos, float distance, float view_angle,
                float close_range) {
  if (distance < close_range) return true;
  glm::vec3 to = pos - self.Position();
  glm::vec3 forward = self.Forward();
  to.y = forward.y = 0.0f;
  if (glm::length(to) < 0.0001f || glm::length(forward) < 0.0001f) return true;
  float cos_angle = std::clamp(glm::dot(glm::normalize(to), glm::normalize(forward)), -1.0f, 1.0f);
  return glm::degrees(std::acos(cos_angle)) < view_angle * 0.5f;
}

bool IsNearView(glm::vec3 pos, float detect_range, const Selectable* selectable) {
  const TheCamera* camera = TheCamera::Get();
  if (!camera) return true;
  float range = 2.0f * detect_range;
  if (selectable) range = std::max(range, 0.8f * selectable->active_range);
  return glm::distance(camera->GetTargetPos(), pos) < range;
}

} // namespace Furrowkin
