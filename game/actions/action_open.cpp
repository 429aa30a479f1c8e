#include "game/actions/action_open.h"

#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/data/item_data.h"
#include "game/data/loot_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"

namespace Furrowkin {

FK_ASSET(ActionOpen)

void ActionOpen::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventorySlot islot = ActionTools::SlotOf(slot);
  PlayerCharacterInventory* inventory = ActionTools::Inventory(character);
  if (!inventory || !islot.GetItem()) return;
  islot.inventory->RemoveItemAt(islot.slot, 1);
  for (const SData* entry : items) {
    if (const auto* item = dynamic_cast<const ItemData*>(entry)) {
      inventory->GainItem(item, 1);
    } else if (const auto* loot = dynamic_cast<const LootData*>(entry)) {
      if (loot->item && engine::Random::Value() <= loot->probability)
        inventory->GainItem(loot->item, loot->quantity);
    }
  }
}

} // namespace Furrowkin
