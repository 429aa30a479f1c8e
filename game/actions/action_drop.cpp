#include "game/actions/action_drop.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"

namespace Furrowkin {

FK_ASSET(ActionDrop)

void ActionDrop::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventorySlot islot = ActionTools::SlotOf(slot);
  PlayerCharacterInventory* inventory = ActionTools::Inventory(character);
  if (inventory && islot.inventory) inventory->DropItem(islot.inventory.get(), islot.slot);
}

} // namespace Furrowkin
