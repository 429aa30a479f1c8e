#include "game/actions/action_cut.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"

namespace Furrowkin {

FK_ASSET(ActionCut)

bool ActionCut::CanDoAction(PlayerCharacter*, ItemSlot*, ItemSlot* slot_other) const {
  return AcceptsItem(ActionTools::ItemIn(slot_other));
}

void ActionCut::DoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot*) const {
  InventorySlot islot = ActionTools::SlotOf(slot);
  if (!islot.GetItem()) return;
  islot.inventory->RemoveItemAt(islot.slot, 1);
  if (PlayerCharacterInventory* inventory = ActionTools::Inventory(character);
      inventory && cut_item)
    inventory->GainItem(cut_item, 1);
}

} // namespace Furrowkin
