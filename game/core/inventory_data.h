#pragma once
// Inventory records: a sparse map from slot number to slot content, kept in
// the world-state record under the inventory's identifier (a player's main
// inventory, a player's equipment, an equipped bag, a storage container).
//
// Every "first" below means first in the map's own order (insertion order,
// with freed entries reused as the save format does), unless slots are
// counted 0 .. size-1. Because the records live inside the world-state
// record, every change here is saved with it.
//
// What consults the item definitions (stack limits, groups, durability,
// weapons) is defined in inventory_data_items.cpp: furrowkin-save links the
// records without the content.

#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"
#include "engine/serial/dictionary.h"
#include "engine/serial/nullable_string.h"
#include "game/data/data_enums.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Furrowkin {

class GroupData;
class ItemData;

enum class InventoryType : int32_t {
  None = 0,
  Inventory = 5,  // a player's main inventory
  Equipment = 10, // a player's worn items; the slot number is the EquipSlot value
  Storage = 15,   // a container in the world
  Bag = 20,       // the contents of an equipped bag
};
FK_ENUM(InventoryType, None, Inventory, Equipment, Storage, Bag)

// The content of one inventory slot: a stack of one item.
class InventoryItemData {
public:
  engine::NullableString item_id;
  int quantity = 0; // a stack at 0 or below counts as empty
  float durability = 0.0f;
  engine::NullableString uid; // the stack's unique id; a bag's uid names its bag inventory

  InventoryItemData() = default;
  InventoryItemData(std::string item_id, int quantity, float durability, std::string uid)
      : item_id(std::move(item_id)), quantity(quantity), durability(durability),
        uid(std::move(uid)) {}

  // The item's definition, or none when the id is unknown.
  const ItemData* GetItem() const;

  FK_REFLECT(InventoryItemData)
  FK_FIELD(item_id)
  FK_FIELD(quantity)
  FK_FIELD(durability)
  FK_FIELD(uid)
  FK_REFLECT_END
};

class InventoryData {
public:
  static constexpr int kDefaultSize = 99;
  // Stack limit of an item the catalogue does not know.
  static constexpr int kUnknownItemMax = 999;

  engine::Dictionary<int, std::shared_ptr<InventoryItemData>> items; // slot -> content
  InventoryType type = InventoryType::None;
  engine::NullableString uid; // this inventory's key in the world-state record
  int size = kDefaultSize;    // usable slots 0 .. size-1

  InventoryData() = default;
  InventoryData(InventoryType type, std::string uid) : type(type), uid(std::move(uid)) {}

  // ---- look-ups in the current world-state record (created on demand) ----
  // None for an empty uid or without a current record.
  static std::shared_ptr<InventoryData> Get(InventoryType type, const std::string& uid);
  // The player's main inventory ("player_" + id).
  static std::shared_ptr<InventoryData> Get(InventoryType type, int player_id);
  // The player's equipment ("player_equip_" + id).
  static std::shared_ptr<InventoryData> GetEquip(InventoryType type, int player_id);
  static bool Exists(const std::string& uid);

  // Repairs a record read from a file: slots without content are dropped.
  void FixData();

  // ---- adding and removing ----
  // Onto the first stack of the item with room for all of `quantity`, else
  // into the first empty slot. The slot used, or -1 (empty id, quantity of 0
  // or less, or no room).
  int AddItem(const std::string& item_id, int quantity, float durability, const std::string& uid);
  // Adds a stack at a slot: onto the same item (durability averaged by
  // quantity, the added stack's uid kept), into an empty slot, or nothing when
  // another item is there. No stack limit is applied.
  void AddItemAt(const std::string& item_id, int slot, int quantity, float durability,
                 const std::string& uid);
  // Takes `quantity` from a slot; the slot is removed when nothing remains.
  void RemoveItemAt(int slot, int quantity);
  // Takes `quantity` of the item from its stacks in map order (as much as
  // there is).
  void RemoveItem(const std::string& item_id, int quantity);
  // Moves up to `quantity` of the item into `other`, stack by stack over
  // slots 0 .. size-1. A whole stack keeps its uid; a part gets a new one.
  // What `other` cannot take stays here.
  void TransferTo(InventoryData& other, const std::string& item_id, int quantity);
  void SwapItemSlots(int slot1, int slot2);
  void AddItemDurability(int slot, float value);
  // Ages every stack by `game_hours` and turns spent stacks into their
  // container item (or nothing).
  void UpdateAllDurability(float game_hours);
  void RemoveAll();

  // ---- queries ----
  bool HasItem(const std::string& item_id, int quantity = 1) const;
  int CountItem(const std::string& item_id) const;
  bool HasItemIn(int slot) const; // a content with quantity above 0
  bool IsItemIn(const std::string& item_id, int slot) const;
  bool HasEmptySlot() const;
  // The first slot 0 .. size-1 without content; -1 when none.
  int GetFirstEmptySlot() const;
  // The first stack of the item holding at most `slot_max`, else the first
  // empty slot, else -1.
  int GetFirstItemSlot(const std::string& item_id, int slot_max) const;
  bool CanTakeItem(const std::string& item_id, int quantity) const;
  bool HasItemInGroup(const GroupData* group, int quantity = 1) const;
  int CountItemInGroup(const GroupData* group) const;
  // The first content of a known item of the group with quantity above 0.
  std::shared_ptr<InventoryItemData> GetFirstItemInGroup(const GroupData* group) const;
  // The content of a slot, or none.
  std::shared_ptr<InventoryItemData> GetInventoryItem(int slot) const;
  // The definition of a slot's item, or none.
  const ItemData* GetItem(int slot) const;

  // ---- equipment (the slot is an EquipSlot value) ----
  // The slot becomes a stack of 1, replacing any content.
  void EquipItem(EquipSlot slot, const std::string& item_id, float durability,
                 const std::string& uid);
  void UnequipItem(EquipSlot slot);
  bool HasEquippedItem(EquipSlot slot) const;
  std::shared_ptr<InventoryItemData> GetEquippedItem(EquipSlot slot) const;
  const ItemData* GetEquippedItemData(EquipSlot slot) const;
  // The first content that is a weapon, or none.
  std::shared_ptr<InventoryItemData> GetEquippedWeapon() const;
  // Its slot; None without a weapon.
  EquipSlot GetEquippedWeaponSlot() const;
  const ItemData* GetEquippedWeaponData() const;

  FK_REFLECT(InventoryData)
  FK_FIELD(items)
  FK_FIELD(type)
  FK_FIELD(uid)
  FK_FIELD(size)
  FK_REFLECT_END
};

} // namespace Furrowkin
