#include "game/actions/action_split.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/core/unique_id.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"

namespace Furrowkin {

FK_ASSET(ActionSplit)

bool ActionSplit::CanDoAction(PlayerCharacter*, ItemSlot* slot) const {
  InventorySlot islot = ActionTools::SlotOf(slot);
  return ActionTools::ItemIn(slot) && ActionTools::QuantityIn(slot) >= 2 &&
         islot.inventory->HasEmptySlot();
}

void ActionSplit::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventorySlot islot = ActionTools::SlotOf(slot);
  std::shared_ptr<InventoryItemData> stack = islot.GetInventoryItem();
  const ItemData* item = islot.GetItem();
  if (!stack || !item || stack->quantity < 2) return;
  int half = stack->quantity / 2;

  std::shared_ptr<InventoryData> target = islot.inventory;
  if (!target->CanTakeItem(item->id, half) || target->GetFirstEmptySlot() < 0) {
    PlayerCharacterInventory* inventory = ActionTools::Inventory(character);
    target = inventory ? inventory->GetValidInventory(item, half) : nullptr;
  }
  int empty = target ? target->GetFirstEmptySlot() : -1;
  if (empty < 0) return;

  float durability = stack->durability;
  islot.inventory->RemoveItemAt(islot.slot, half);
  target->AddItemAt(item->id, empty, half, durability, UniqueID::GenerateUniqueID(11, 17));
}

} // namespace Furrowkin
