#include "game/actions/action_eat.h"

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"

namespace Furrowkin {

FK_ASSET(ActionEat)

bool ActionEat::CanDoAction(PlayerCharacter*, ItemSlot* slot) const {
  const ItemData* item = ActionTools::ItemIn(slot);
  return item && item->type == ItemType::Consumable;
}

void ActionEat::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventorySlot islot = ActionTools::SlotOf(slot);
  PlayerCharacterInventory* inventory = ActionTools::Inventory(character);
  if (!inventory || !islot.inventory) return;
  inventory->EatItem(islot.inventory.get(), islot.slot);
  // Seen eating, still facing the same way.
  if (character)
    character->TriggerAnim("Eat", character->transform().Position() + character->GetFacing());
}

} // namespace Furrowkin
