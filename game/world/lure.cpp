#include "game/world/lure.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/world/selectable.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Lure)

namespace {
constexpr float kSearchRange = 999.0f;
}

void Lure::Awake() {
  lure_list.Add(this);
  selectable = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
}

void Lure::OnDestroy() {
  lure_list.Remove(this);
}

void Lure::Kill() {
  if (Selectable* select = selectable.Get())
    select->Destroy();
  else
    engine::GameObject::Destroy(&gameObject());
}

Lure* Lure::GetNearestInRange(glm::vec3 pos) {
  return lure_list.GetNearestIf(pos, kSearchRange, [pos](const Lure* lure) {
    return glm::distance(lure->transform().Position(), pos) < lure->range;
  });
}

Lure* Lure::GetNearest(glm::vec3 pos, float range) {
  return lure_list.GetNearest(pos, range);
}

} // namespace Furrowkin
