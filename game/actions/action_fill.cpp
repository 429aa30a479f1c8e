#include "game/actions/action_fill.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionFill)

void ActionFill::DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const {
  if (!select || (merge_target && !select->HasGroup(merge_target))) return;
  InventorySlot islot = ActionTools::SlotOf(slot);
  PlayerCharacterInventory* inventory = ActionTools::Inventory(character);
  if (!inventory || !islot.GetItem()) return;
  islot.inventory->RemoveItemAt(islot.slot, 1);
  if (filled_item) inventory->GainItem(islot.inventory.get(), filled_item, 1);
}

} // namespace Furrowkin
