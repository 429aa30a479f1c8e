#include "game/core/inventory_data.h"

// The record's own bookkeeping. What needs the item definitions (stack
// limits, groups, durability, weapons) is in inventory_data_items.cpp, so
// that the save code links without the game's content.

#include "game/core/player_data.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Furrowkin {

// ---- look-ups ----

std::shared_ptr<InventoryData> InventoryData::Get(InventoryType type, const std::string& uid) {
  PlayerData* record = PlayerData::Get();
  if (!record || uid.empty()) return nullptr;
  return record->GetInventory(type, uid);
}

std::shared_ptr<InventoryData> InventoryData::Get(InventoryType type, int player_id) {
  return Get(type, PlayerData::GetPlayerUID(player_id));
}

std::shared_ptr<InventoryData> InventoryData::GetEquip(InventoryType type, int player_id) {
  return Get(type, PlayerData::GetPlayerEquipUID(player_id));
}

bool InventoryData::Exists(const std::string& uid) {
  PlayerData* record = PlayerData::Get();
  return record && record->HasInventory(uid);
}

void InventoryData::FixData() {
  std::vector<int> empty;
  for (const auto& e : items)
    if (!e.value) empty.push_back(e.key);
  for (int slot : empty) items.Remove(slot);
}

// ---- adding and removing ----

void InventoryData::AddItemAt(const std::string& item_id, int slot, int quantity, float durability,
                              const std::string& stack_uid) {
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
  items.Set(slot, std::make_shared<InventoryItemData>(item_id, quantity, durability, stack_uid));
}

void InventoryData::RemoveItemAt(int slot, int quantity) {
  if (slot < 0 || quantity < 0) return;
  std::shared_ptr<InventoryItemData> current = GetInventoryItem(slot);
  if (!current || current->quantity <= 0) return;
  int left = current->quantity - quantity;
  if (left <= 0)
    items.Remove(slot);
  else
    items.Set(slot, std::make_shared<InventoryItemData>(current->item_id, left, current->durability,
                                                        current->uid));
}

void InventoryData::RemoveItem(const std::string& item_id, int quantity) {
  if (item_id.empty() || quantity <= 0) return;
  // Decide first, then remove: removing changes the map being walked.
  std::vector<std::pair<int, int>> takes; // slot, amount
  int remaining = quantity;
  for (const auto& [slot, content] : items) {
    if (remaining <= 0) break;
    if (content->item_id != item_id || content->quantity <= 0) continue;
    int take = std::min(remaining, content->quantity);
    takes.emplace_back(slot, take);
    remaining -= take;
  }
  for (const auto& [slot, take] : takes) RemoveItemAt(slot, take);
}

void InventoryData::SwapItemSlots(int slot1, int slot2) {
  std::shared_ptr<InventoryItemData> item1 = GetInventoryItem(slot1);
  std::shared_ptr<InventoryItemData> item2 = GetInventoryItem(slot2);
  if (item2)
    items.Set(slot1, item2);
  else
    items.Remove(slot1);
  if (item1)
    items.Set(slot2, item1);
  else
    items.Remove(slot2);
}

void InventoryData::AddItemDurability(int slot, float value) {
  if (std::shared_ptr<InventoryItemData> content = GetInventoryItem(slot))
    content->durability += value;
}

void InventoryData::RemoveAll() {
  items.Clear();
}

// ---- queries ----

bool InventoryData::HasItem(const std::string& item_id, int quantity) const {
  return CountItem(item_id) >= quantity;
}

int InventoryData::CountItem(const std::string& item_id) const {
  int count = 0;
  for (const auto& [slot, content] : items)
    if (content->item_id == item_id) count += content->quantity;
  return count;
}

bool InventoryData::HasItemIn(int slot) const {
  std::shared_ptr<InventoryItemData> content = GetInventoryItem(slot);
  return content && content->quantity > 0;
}

bool InventoryData::IsItemIn(const std::string& item_id, int slot) const {
  std::shared_ptr<InventoryItemData> content = GetInventoryItem(slot);
  return content && content->item_id == item_id;
}

bool InventoryData::HasEmptySlot() const {
  return GetFirstEmptySlot() >= 0;
}

int InventoryData::GetFirstEmptySlot() const {
  for (int slot = 0; slot < size; ++slot)
    if (!HasItemIn(slot)) return slot;
  return -1;
}

int InventoryData::GetFirstItemSlot(const std::string& item_id, int slot_max) const {
  for (const auto& [slot, content] : items)
    if (content->item_id == item_id && content->quantity <= slot_max) return slot;
  return GetFirstEmptySlot();
}

std::shared_ptr<InventoryItemData> InventoryData::GetInventoryItem(int slot) const {
  const auto* content = items.Find(slot);
  return content ? *content : nullptr;
}

// ---- equipment ----

void InventoryData::EquipItem(EquipSlot slot, const std::string& item_id, float durability,
                              const std::string& stack_uid) {
  items.Set(static_cast<int>(slot),
            std::make_shared<InventoryItemData>(item_id, 1, durability, stack_uid));
}

void InventoryData::UnequipItem(EquipSlot slot) {
  items.Remove(static_cast<int>(slot));
}

bool InventoryData::HasEquippedItem(EquipSlot slot) const {
  return HasItemIn(static_cast<int>(slot));
}

std::shared_ptr<InventoryItemData> InventoryData::GetEquippedItem(EquipSlot slot) const {
  return GetInventoryItem(static_cast<int>(slot));
}

} // namespace Furrowkin
