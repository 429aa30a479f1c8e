/*
 * Looks up the player character among the parents once, in Awake, so GetCharacter gives nothing
 * useful before that.
 */
#include "game/world/equip_attach.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/player/player_character.h"

namespace Furrowkin {

FK_COMPONENT(EquipAttach)

void EquipAttach::Awake() {
  character = engine::Handle<PlayerCharacter>(gameObject().GetComponentInParent<PlayerCharacter>());
}

PlayerCharacter* EquipAttach::GetCharacter() const {
  return character.Get();
}

} // namespace Furrowkin
