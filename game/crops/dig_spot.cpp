#include "game/crops/dig_spot.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/world/destructible.h"

namespace Furrowkin {

FK_COMPONENT(DigSpot)

void DigSpot::Awake() {
  dig_list.Add(this);
  destruct = engine::Handle<engine::Component>(gameObject().GetComponent<Destructible>());
}

void DigSpot::OnDestroy() {
  dig_list.Remove(this);
}

void DigSpot::Dig() {
  if (auto* destructible = static_cast<Destructible*>(destruct.Get())) destructible->Kill();
}

DigSpot* DigSpot::GetNearest(glm::vec3 pos, float range) {
  return dig_list.GetNearest(pos, range);
}

} // namespace Furrowkin
