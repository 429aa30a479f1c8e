#pragma once
// Inventory records: a sparse map from slot number to slot content, kept in
// the world-state record under the inventory's identifier (a player's main
// inventory, a player's equipment, an equipped bag, a storage container).

#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"
#include "engine/serial/dictionary.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Furrowkin {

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
  std::string item_id;
  int quantity = 0; // a stack at 0 or below counts as empty
  float durability = 0.0f;
  std::string uid; // the stack's unique id; a bag's uid names its bag inventory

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

  engine::Dictionary<int, std::shared_ptr<InventoryItemData>> items; // slot -> content
  InventoryType type = InventoryType::None;
  std::string uid;         // this inventory's key in the world-state record
  int size = kDefaultSize; // usable slots 0 .. size-1

  InventoryData() = default;
  InventoryData(InventoryType type, std::string uid) : type(type), uid(std::move(uid)) {}

  // Repairs a record read from a file: slots without content are dropped.
  void FixData();

  // The content of a slot, or none.
  std::shared_ptr<InventoryItemData> GetInventoryItem(int slot) const;
  // Adds a stack at a slot: onto the same item (durability averaged by
  // quantity, the added stack's uid kept), into an empty slot, or nothing when
  // another item is there.
  void AddItemAt(const std::string& item_id, int slot, int quantity, float durability,
                 const std::string& uid);
  // Takes `quantity` from a slot; the slot is removed when nothing remains.
  void RemoveItemAt(int slot, int quantity);

  FK_REFLECT(InventoryData)
  FK_FIELD(items)
  FK_FIELD(type)
  FK_FIELD(uid)
  FK_FIELD(size)
  FK_REFLECT_END
};

} // namespace Furrowkin
