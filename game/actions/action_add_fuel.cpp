#include "game/actions/action_add_fuel.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/stations/firepit.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionAddFuel)

bool ActionAddFuel::CanDoAction(PlayerCharacter* character, ItemSlot* slot,
                                Selectable* select) const {
  return MAction::CanDoAction(character, slot, select) &&
         select->gameObject().GetComponent<Firepit>() && ActionTools::QuantityIn(slot) >= 1;
}

void ActionAddFuel::DoAction(PlayerCharacter*, ItemSlot* slot, Selectable* select) const {
  if (!select) return;
  Firepit* pit = select->gameObject().GetComponent<Firepit>();
  InventorySlot islot = ActionTools::SlotOf(slot);
  if (!pit || !islot.GetItem()) return;
  pit->AddFuel(pit->wood_add_fuel);
  islot.inventory->RemoveItemAt(islot.slot, 1);
}

} // namespace Furrowkin
