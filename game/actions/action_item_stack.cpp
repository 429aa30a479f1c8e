#include "game/actions/action_item_stack.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/data/item_data.h"
#include "game/world/item_stack.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionItemStack)

bool ActionItemStack::CanDoAction(PlayerCharacter*, ItemSlot* slot, Selectable* select) const {
  ItemStack* stack = select ? select->gameObject().GetComponent<ItemStack>() : nullptr;
  const ItemData* item = ActionTools::ItemIn(slot);
  return stack && item && stack->item && stack->item->id == item->id &&
         stack->GetItemCount() < stack->item_max;
}

void ActionItemStack::DoAction(PlayerCharacter*, ItemSlot* slot, Selectable* select) const {
  ItemStack* stack = select ? select->gameObject().GetComponent<ItemStack>() : nullptr;
  InventorySlot islot = ActionTools::SlotOf(slot);
  std::shared_ptr<InventoryItemData> content = islot.GetInventoryItem();
  if (!stack || !content || content->quantity <= 0) return;
  int quantity = content->quantity;
  islot.inventory->RemoveItemAt(islot.slot, quantity);
  stack->AddItem(quantity);
}

} // namespace Furrowkin
