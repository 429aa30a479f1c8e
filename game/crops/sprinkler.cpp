#include "game/crops/sprinkler.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Sprinkler)

namespace {

// Sprinklers farther than this are never considered, whatever their range.
constexpr float kSearchRange = 999.0f;

} // namespace

void Sprinkler::Awake() {
  sprinkler_list.Add(this);
}

void Sprinkler::OnDestroy() {
  sprinkler_list.Remove(this);
}

Sprinkler* Sprinkler::GetNearestInRange(glm::vec3 pos) {
  Sprinkler* nearest = nullptr;
  float min_dist = kSearchRange;
  for (Sprinkler* sprinkler : sprinkler_list.All()) {
    float dist = glm::distance(sprinkler->transform().Position(), pos);
    if (dist < min_dist && dist < sprinkler->range) {
      min_dist = dist;
      nearest = sprinkler;
    }
  }
  return nearest;
}

} // namespace Furrowkin
