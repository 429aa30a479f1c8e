#pragma once
// One slot of one inventory, as a pair that is not saved: crafting keeps the
// slot it pays a build from this way.

#include "game/core/inventory_data.h"

#include <memory>

namespace Furrowkin {

struct InventorySlot {
  std::shared_ptr<InventoryData> inventory;
  int slot = -1;

  InventorySlot() = default;
  InventorySlot(std::shared_ptr<InventoryData> inventory, int slot)
      : inventory(std::move(inventory)), slot(slot) {}

  std::shared_ptr<InventoryItemData> GetInventoryItem() const {
    return inventory ? inventory->GetInventoryItem(slot) : nullptr;
  }
  const ItemData* GetItem() const { return inventory ? inventory->GetItem(slot) : nullptr; }
};

} // namespace Furrowkin
