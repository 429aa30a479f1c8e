#include "game/core/inventory_data.h"

#include "game/core/player_data.h"
#include "game/core/unique_id.h"
#include "game/data/item_data.h"

#include <algorithm>
#include <utility>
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

int InventoryData::AddItem(const std::string& item_id, int quantity, float durability,
                           const std::string& stack_uid) {
  if (item_id.empty() || quantity <= 0) return -1;
  int slot = GetFirstItemSlot(item_id, StackMax(item_id) - quantity);
  if (slot >= 0) AddItemAt(item_id, slot, quantity, durability, stack_uid);
  return slot;
}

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

std::shared_ptr<InventoryItemData> InventoryData::GetInventoryItem(int slot) const {
  const auto* content = items.Find(slot);
  return content ? *content : nullptr;
}

const ItemData* InventoryData::GetItem(int slot) const {
  std::shared_ptr<InventoryItemData> content = GetInventoryItem(slot);
  return content ? content->GetItem() : nullptr;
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
