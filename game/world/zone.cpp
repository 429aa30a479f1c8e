#include "game/world/zone.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/core/unique_id.h"
#include "game/world/avatar.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Zone)

namespace {

PlayerCharacter* PlayerOf(engine::Collider* collider) {
  return collider ? Avatar::CharacterInParent(collider->gameObject()) : nullptr;
}

} // namespace

void Zone::Awake() {
  zone_list.Add(this);
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
  engine::Collider* collider = gameObject().GetComponent<engine::Collider>();
  collide = engine::Handle<engine::Collider>(collider);
  // A zone moved later keeps this box. Without a collider the box has no size, so the strict tests
  // find nothing inside it.
  bounds = collider ? collider->WorldBounds() : engine::Bounds{transform().Position(), {}};
}

void Zone::OnDestroy() {
  zone_list.Remove(this);
}

void Zone::OnTriggerEnter(engine::Collider* other) {
  OnEnter(PlayerOf(other));
}

void Zone::OnTriggerExit(engine::Collider* other) {
  OnExit(PlayerOf(other));
}

void Zone::OnEnter(PlayerCharacter* player) {
  onEnter.Invoke(player);
}

void Zone::OnExit(PlayerCharacter* player) {
  onExit.Invoke(player);
}

bool Zone::IsInside(glm::vec3 pos) const {
  glm::vec3 min = bounds.Min(), max = bounds.Max();
  return pos.x > min.x && pos.x < max.x && pos.y > min.y && pos.y < max.y && pos.z > min.z &&
         pos.z < max.z;
}

bool Zone::IsInsideXZ(glm::vec3 pos) const {
  glm::vec3 min = bounds.Min(), max = bounds.Max();
  return pos.x > min.x && pos.x < max.x && pos.z > min.z && pos.z < max.z;
}

glm::vec3 Zone::PickRandomPosition() const {
  glm::vec3 min = bounds.Min(), max = bounds.Max();
  float x = engine::Random::Range(min.x, max.x);
  float y = engine::Random::Range(min.y, max.y);
  float z = engine::Random::Range(min.z, max.z);
  return {x, y, z};
}

Zone* Zone::GetNearest(glm::vec3 pos, float range) {
  Zone* best = nullptr;
  float best_distance = range;
  for (Zone* zone : zone_list.All()) {
    float d = glm::distance(zone->transform().Position(), pos);
    if (d < best_distance) {
      best = zone;
      best_distance = d;
    }
  }
  return best;
}

Zone* Zone::Get(const std::string& uid) {
  // Without this check an empty uid would match the first zone whose identifier is empty.
  if (uid.empty()) return nullptr;
  for (Zone* zone : zone_list.All()) {
    const UniqueID* id = zone->unique_id.Get();
    if (id && id->unique_id == uid) return zone;
  }
  return nullptr;
}

} // namespace Furrowkin
