#include "game/world/craft_station.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/world/buildable.h"
#include "game/world/selectable.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(CraftStation)

namespace {
constexpr float kSearchRange = 99.0f; // stations farther are never considered
} // namespace

void CraftStation::Awake() {
  station_list.Add(this);
  select = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
  buildable = engine::Handle<Buildable>(gameObject().GetComponent<Buildable>());
  if (Selectable* s = select.Get())
    s->onUse.AddListener(this, [this](PlayerCharacter* player) { OnUse(player); });
}

void CraftStation::OnDestroy() {
  station_list.Remove(this);
}

bool CraftStation::IsGhost() const {
  const Buildable* b = buildable.Get();
  return b && b->IsBuilding();
}

void CraftStation::OnUse(PlayerCharacter* player) {
  if (player && !IsGhost()) onOpen.Invoke(this, player);
}

CraftStation* CraftStation::GetNearestInRange(glm::vec3 pos) {
  // Each station reaches only as far as its own range.
  return station_list.GetNearestIf(pos, kSearchRange, [pos](const CraftStation* station) {
    return !station->IsGhost() &&
           glm::distance(station->transform().Position(), pos) < station->range;
  });
}

} // namespace Furrowkin
