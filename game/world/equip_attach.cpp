#include "game/world/equip_attach.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/world/avatar.h"

namespace Furrowkin {

FK_COMPONENT(EquipAttach)

void EquipAttach::Awake() {
  avatar = engine::Handle<Avatar>(gameObject().GetComponentInParent<Avatar>());
}

PlayerCharacter* EquipAttach::GetCharacter() const {
  Avatar* found = avatar.Get();
  return found ? found->Character() : nullptr;
}

} // namespace Furrowkin
