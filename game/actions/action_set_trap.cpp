#include "game/actions/action_set_trap.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/stations/trap.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionSetTrap)

bool ActionSetTrap::CanDoAction(PlayerCharacter*, Selectable* select) const {
  const Trap* trap = select ? select->gameObject().GetComponent<Trap>() : nullptr;
  return trap && !trap->IsActive();
}

void ActionSetTrap::DoAction(PlayerCharacter*, Selectable* select) const {
  if (Trap* trap = select ? select->gameObject().GetComponent<Trap>() : nullptr) trap->Activate();
}

} // namespace Furrowkin
