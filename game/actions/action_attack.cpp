#include "game/actions/action_attack.h"

#include "engine/core/type_registry.h"
#include "game/player/player_character.h"
#include "game/world/destructible.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionAttack)

void ActionAttack::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (!character || !select) return;
  if (Destructible* target = select->GetDestructible()) character->Attack(target);
}

} // namespace Furrowkin
