#include "game/world/ladder.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/world/selectable.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Ladder)

namespace {

constexpr float kMinForwardLength = 0.00001f;

} // namespace

void Ladder::Awake() {
  select = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
  collide =
      engine::Handle<engine::Collider>(gameObject().GetComponentInChildren<engine::Collider>());
  if (Selectable* s = select.Get())
    s->onUse.AddListener(this, [this](PlayerCharacter* player) { ClimbLadder(player); });
}

void Ladder::Start() {
  glm::vec3 forward = transform().Forward();
  front_blocked = IsBlocked(forward);
  back_blocked = IsBlocked(-forward);
}

// The ladder's own colliders do not block it.
bool Ladder::IsBlocked(glm::vec3 dir) const {
  glm::vec3 origin = transform().Position() + glm::vec3(0.0f, kProbeHeight, 0.0f);
  // Every hit is looked at, not just the nearest, because the ladder's own collider may be struck
  // first and would hide a wall behind it.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, dir, kProbeLength)) {
    const engine::Transform& t = hit.collider->transform();
    if (&t != &transform() && !t.IsChildOf(&transform())) return true;
  }
  return false;
}

void Ladder::ClimbLadder(PlayerCharacter* player) {
  if (player) onAnyClimb.Invoke(this, player);
}

engine::Bounds Ladder::GetBounds() const {
  if (const engine::Collider* collider = collide.Get()) return collider->WorldBounds();
  return engine::Bounds{transform().Position(), glm::vec3(0.0f)};
}

glm::vec3 Ladder::GetOffsetDir(glm::vec3 pos) const {
  glm::vec3 forward = transform().Forward();
  float length = glm::length(forward);
  if (length < kMinForwardLength) return glm::vec3(0.0f);
  forward /= length;
  // With forward (0, 0, 1), the ladder at (2, 0, 5) and pos (3, 1, 8), the dot product is 3 and
  // the result (0, 0, 3). A point behind the ladder gives a negative z.
  return forward * glm::dot(pos - transform().Position(), forward);
}

bool Ladder::IsSideBlocked(glm::vec3 dir) const {
  // A direction exactly across the ladder has a dot product of 0 and counts as the back.
  return glm::dot(dir, transform().Forward()) > 0.0f ? front_blocked : back_blocked;
}

} // namespace Furrowkin
