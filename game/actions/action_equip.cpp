#include "game/actions/action_equip.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"

namespace Furrowkin {

FK_ASSET(ActionEquip)

bool ActionEquip::CanDoAction(PlayerCharacter*, ItemSlot* slot) const {
  const ItemData* item = ActionTools::ItemIn(slot);
  return item && item->type == ItemType::Equipment;
}

void ActionEquip::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventorySlot islot = ActionTools::SlotOf(slot);
  PlayerCharacterInventory* inventory = ActionTools::Inventory(character);
  if (!inventory || !islot.inventory) return;
  if (islot.inventory->type == InventoryType::Equipment)
    inventory->UnequipItem(static_cast<EquipSlot>(islot.slot));
  else
    inventory->EquipItem(islot.inventory.get(), islot.slot);
}

} // namespace Furrowkin
