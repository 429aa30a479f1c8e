#include "game/player/inventory_data.h"

#include "game/core/player_data.h"
#include "game/data/item_data.h"

#include <vector>

namespace Furrowkin {

const ItemData* InventoryItemData::GetItem() const {
  return ItemData::Get(item_id);
}

std::shared_ptr<InventoryData> InventoryData::Get(InventoryType type, const std::string& uid) {
  PlayerData* record = PlayerData::Get();
  return record ? record->GetInventory(type, uid) : nullptr;
}

std::shared_ptr<InventoryData> InventoryData::Get(InventoryType type, int player_id) {
  PlayerData* record = PlayerData::Get();
  return record ? record->GetInventory(type, player_id) : nullptr;
}

std::shared_ptr<InventoryData> InventoryData::GetEquip(InventoryType type, int player_id) {
  PlayerData* record = PlayerData::Get();
  return record ? record->GetEquipInventory(type, player_id) : nullptr;
}

bool InventoryData::Exists(const std::string& uid) {
  PlayerData* record = PlayerData::Get();
  return record && record->HasInventory(uid);
}

void InventoryData::FixData() {
  // The empty slots are noted first and removed afterwards, so the map doesn't change while it is
  // walked. Walks such as CountItem and UpdateAllDurability use each content without a null test,
  // so a record that may hold empty slots needs this call before them.
  std::vector<int> empty;
  for (const auto& e : items)
    if (!e.value) empty.push_back(e.key);
  for (int slot : empty) items.Remove(slot);
}

std::shared_ptr<InventoryItemData> InventoryData::GetInventoryItem(int slot) const {
  const auto* item = items.Find(slot);
  return item ? *item : nullptr;
}

void InventoryData::AddItemAt(const std::string& item_id, int slot, int quantity, float durability,
                              const std::string& uid) {
  if (item_id.empty() || quantity <= 0 || slot < 0) return;
  std::shared_ptr<InventoryItemData> current = GetInventoryItem(slot);
  if (current && current->item_id == item_id) {
    int total = current->quantity + quantity;
    float weighted = current->durability * static_cast<float>(current->quantity) +
                     durability * static_cast<float>(quantity);
    durability = total > 0 ? weighted / static_cast<float>(total) : durability;
    quantity = total;
  } else if (current && current->quantity > 0) {
    return;
  }
  items.Set(slot, std::make_shared<InventoryItemData>(item_id, quantity, durability, uid));
}

void InventoryData::RemoveItemAt(int slot, int quantity) {
  if (slot < 0 || quantity < 0) return;
  std::shared_ptr<InventoryItemData> current = GetInventoryItem(slot);
  if (!current || current->quantity <= 0) return;
  // Asking for more than the slot holds empties it: 5 minus 8 is -3, and the slot is removed
  // instead of keeping a negative stack.
  int left = current->quantity - quantity;
  if (left <= 0)
    items.Remove(slot);
  else
    items.Set(slot, std::make_shared<InventoryItemData>(current->item_id, left, current->durability,
                                                        current->uid));
}

} // namespace Furrowkin
