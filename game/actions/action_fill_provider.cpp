#include "game/actions/action_fill_provider.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"
#include "game/world/item_provider.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionFillProvider)

bool ActionFillProvider::CanDoAction(PlayerCharacter*, ItemSlot*, Selectable* select) const {
  ItemProvider* provider = select ? select->gameObject().GetComponent<ItemProvider>() : nullptr;
  return provider && provider->HasItem();
}

void ActionFillProvider::DoAction(PlayerCharacter* character, ItemSlot* slot,
                                  Selectable* select) const {
  if (!select || (merge_target && !select->HasGroup(merge_target))) return;
  ItemProvider* provider = select->gameObject().GetComponent<ItemProvider>();
  InventorySlot islot = ActionTools::SlotOf(slot);
  PlayerCharacterInventory* inventory = ActionTools::Inventory(character);
  if (!provider || !provider->HasItem() || !inventory || !islot.GetItem()) return;
  provider->RemoveItem();
  provider->PlayTakeSound();
  islot.inventory->RemoveItemAt(islot.slot, 1);
  if (filled_item) inventory->GainItem(islot.inventory.get(), filled_item, 1);
}

} // namespace Furrowkin
