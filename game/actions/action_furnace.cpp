#include "game/actions/action_furnace.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/stations/furnace.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionFurnace)

bool ActionFurnace::CanDoAction(PlayerCharacter* character, ItemSlot* slot,
                                Selectable* select) const {
  if (!MAction::CanDoAction(character, slot, select)) return false;
  Furnace* furnace = select->gameObject().GetComponent<Furnace>();
  if (!furnace || furnace->CountItemSpace() < item_quantity_out) return false;
  if (furnace->HasItem() && furnace->current_item != melt_item) return false;
  return ActionTools::QuantityIn(slot) >= item_quantity_in;
}

void ActionFurnace::DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const {
  if (!CanDoAction(character, slot, select)) return;
  Furnace* furnace = select->gameObject().GetComponent<Furnace>();
  InventorySlot islot = ActionTools::SlotOf(slot);
  const ItemData* item = islot.GetItem();
  if (!item) return;
  if (furnace->PutItem(item, melt_item, duration, item_quantity_out) > 0)
    islot.inventory->RemoveItemAt(islot.slot, item_quantity_in);
}

} // namespace Furrowkin
