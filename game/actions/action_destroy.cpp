#include "game/actions/action_destroy.h"

#include "engine/core/type_registry.h"
#include "game/player/player_character.h"
#include "game/world/destructible.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionDestroy)

bool ActionDestroy::CanDoAction(PlayerCharacter*, Selectable* select) const {
  Destructible* destruct = select ? select->GetDestructible() : nullptr;
  return destruct && !destruct->IsDead();
}

void ActionDestroy::DoAction(PlayerCharacter* character, Selectable* select) const {
  Destructible* destruct = select ? select->GetDestructible() : nullptr;
  if (!character || !destruct) return;
  destruct->KillIn(0.5f);
  character->TriggerAnim(animation, select->GetPosition());
  character->TriggerBusy(this, 0.5f);
}

} // namespace Furrowkin
