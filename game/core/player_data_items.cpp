// The world-state record's operations that consult the item definitions.
// Kept apart from the record's bookkeeping (player_data.cpp) so that the
// save code links without the game's content.

#include "game/core/player_data.h"
#include "game/data/item_data.h"

namespace Furrowkin {

namespace {

bool IsBag(const ItemData* item) {
  return item && item->type == ItemType::Equipment && item->bag_size > 0;
}

} // namespace

void PlayerData::SwapInventoryItems(InventoryData* inventory1, int slot1, InventoryData* inventory2,
                                    int slot2) {
  if (!inventory1 || !inventory2) return;
  std::shared_ptr<InventoryItemData> item1 = inventory1->GetInventoryItem(slot1);
  std::shared_ptr<InventoryItemData> item2 = inventory2->GetInventoryItem(slot2);
  const ItemData* data1 = item1 ? item1->GetItem() : nullptr;
  const ItemData* data2 = item2 ? item2->GetItem() : nullptr;
  if (IsBag(data1) && inventory2->type == InventoryType::Bag) return;
  if (IsBag(data2) && inventory1->type == InventoryType::Bag) return;
  if (item2)
    inventory1->items.Set(slot1, item2);
  else
    inventory1->items.Remove(slot1);
  if (item1)
    inventory2->items.Set(slot2, item1);
  else
    inventory2->items.Remove(slot2);
}

} // namespace Furrowkin
