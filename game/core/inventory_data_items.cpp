// The inventory operations that consult the item definitions: stack limits,
// groups, durability and weapons. Kept apart from the record's bookkeeping
// (inventory_data.cpp) so that the save code links without the content.

#include "game/core/inventory_data.h"
#include "game/core/unique_id.h"
#include "game/data/item_data.h"

#include <vector>

namespace Furrowkin {

namespace {

std::string NewStackUID() {
  return UniqueID::GenerateUniqueID(11, 17);
}

int StackMax(const std::string& item_id) {
  const ItemData* item = ItemData::Get(item_id);
  return item ? item->inventory_max : InventoryData::kUnknownItemMax;
}

} // namespace

const ItemData* InventoryItemData::GetItem() const {
  return ItemData::Get(item_id);
}

int InventoryData::AddItem(const std::string& item_id, int quantity, float durability,
                           const std::string& stack_uid) {
  if (item_id.empty() || quantity <= 0) return -1;
  int slot = GetFirstItemSlot(item_id, StackMax(item_id) - quantity);
  if (slot >= 0) AddItemAt(item_id, slot, quantity, durability, stack_uid);
  return slot;
}

void InventoryData::TransferTo(InventoryData& other, const std::string& item_id, int quantity) {
  if (item_id.empty() || quantity <= 0 || &other == this) return;
  int remaining = quantity;
  for (int slot = 0; slot < size && remaining > 0; ++slot) {
    std::shared_ptr<InventoryItemData> content = GetInventoryItem(slot);
    if (!content || content->item_id != item_id || content->quantity <= 0) continue;
    int move = std::min(remaining, content->quantity);
    const std::string moved_uid = move == content->quantity ? content->uid : NewStackUID();
    if (other.AddItem(item_id, move, content->durability, moved_uid) < 0) continue;
    RemoveItemAt(slot, move);
    remaining -= move;
  }
}

void InventoryData::UpdateAllDurability(float game_hours) {
  std::vector<int> spent;
  for (auto& [slot, content] : items) {
    const ItemData* item = content->GetItem();
    if (!item) continue;
    if (item->durability_type == DurabilityType::UsageTime && type == InventoryType::Equipment)
      content->durability -= game_hours;
    if (item->durability_type == DurabilityType::Spoilage) content->durability -= game_hours;
    if (item->HasDurability() && content->durability <= 0.0f) spent.push_back(slot);
  }
  for (int slot : spent) {
    std::shared_ptr<InventoryItemData> content = GetInventoryItem(slot);
    const ItemData* item = content->GetItem();
    items.Remove(slot);
    // Spoiled soup leaves its bowl, an emptied can its empty can, in the same slot.
    if (const ItemData* container = item->container_data)
      AddItemAt(container->id, slot, content->quantity, container->durability, NewStackUID());
  }
}

bool InventoryData::CanTakeItem(const std::string& item_id, int quantity) const {
  return GetFirstItemSlot(item_id, StackMax(item_id) - quantity) >= 0;
}

bool InventoryData::HasItemInGroup(const GroupData* group, int quantity) const {
  return CountItemInGroup(group) >= quantity;
}

int InventoryData::CountItemInGroup(const GroupData* group) const {
  int count = 0;
  for (const auto& [slot, content] : items) {
    const ItemData* item = content->GetItem();
    if (item && item->HasGroup(group)) count += content->quantity;
  }
  return count;
}

std::shared_ptr<InventoryItemData>
InventoryData::GetFirstItemInGroup(const GroupData* group) const {
  for (const auto& [slot, content] : items) {
    const ItemData* item = content->GetItem();
    if (item && content->quantity > 0 && item->HasGroup(group)) return content;
  }
  return nullptr;
}

const ItemData* InventoryData::GetItem(int slot) const {
  std::shared_ptr<InventoryItemData> content = GetInventoryItem(slot);
  return content ? content->GetItem() : nullptr;
}

const ItemData* InventoryData::GetEquippedItemData(EquipSlot slot) const {
  return GetItem(static_cast<int>(slot));
}

std::shared_ptr<InventoryItemData> InventoryData::GetEquippedWeapon() const {
  for (const auto& [slot, content] : items) {
    const ItemData* item = content->GetItem();
    if (item && item->IsWeapon()) return content;
  }
  return nullptr;
}

EquipSlot InventoryData::GetEquippedWeaponSlot() const {
  for (const auto& [slot, content] : items) {
    const ItemData* item = content->GetItem();
    if (item && item->IsWeapon()) return static_cast<EquipSlot>(slot);
  }
  return EquipSlot::None;
}

const ItemData* InventoryData::GetEquippedWeaponData() const {
  std::shared_ptr<InventoryItemData> weapon = GetEquippedWeapon();
  return weapon ? weapon->GetItem() : nullptr;
}

} // namespace Furrowkin
