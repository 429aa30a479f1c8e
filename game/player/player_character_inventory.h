#pragma once
// The player character's hands on the inventory records: it finds the
// player's main inventory, equipment and bag, takes items from the ground,
// gains, eats, uses, drops, equips and unequips them, moves them between
// slots by drag and drop, and keeps the models of equipped items in step
// with the equipment record.
//
// Everything it changes lives in the world-state record (InventoryData),
// so a save at any moment holds it.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/core/inventory_data.h"
#include "game/data/data_enums.h"
#include "game/data/item_data.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Furrowkin {

class EquipAttach;
class EquipItem;
class GroupData;
class Item;
class PlayerCharacter;
struct InventorySlot;

class PlayerCharacterInventory : public engine::Component {
public:
  static constexpr float kTakeDuration = 0.4f; // seconds of the take animation

  // ---- settings ----
  int inventory_size = 15;
  std::vector<const ItemData*> starting_items; // given once, to a new player

  FK_REFLECT(PlayerCharacterInventory)
  FK_FIELD(inventory_size)
  FK_FIELD(starting_items)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<Item*> onTakeItem; // a take starts
  engine::Event<Item*> onDropItem; // with the item now lying in the world

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- the player's inventories ----
  std::shared_ptr<InventoryData> GetInventoryData() const; // main
  std::shared_ptr<InventoryData> GetEquipData() const;
  // The bag inventory of the best equipped bag; none without a bag.
  std::shared_ptr<InventoryData> GetBagData() const;

  // ---- taking from the ground ----
  void TakeItem(Item* item);
  void TakeItem(InventoryData* inventory, Item* item);
  // At once, without turning, event or busy time.
  void AutoTakeItem(Item* item);
  void AutoTakeItem(InventoryData* inventory, Item* item);

  // ---- items the game gives (harvest, crafting, shop) ----
  void GainItem(const ItemData* item, int quantity);
  void GainItem(const ItemData* item, int quantity, glm::vec3 source_pos);
  void GainItem(InventoryData* inventory, const ItemData* item, int quantity);
  void GainItem(InventoryData* inventory, const ItemData* item, int quantity, glm::vec3 source_pos);

  // ---- slots ----
  void EatItem(int slot);
  void EatItem(InventoryData* inventory, int slot);
  void DropItem(int slot);
  void DropItem(InventoryData* inventory, int slot);
  void BuildItem(int slot);
  void BuildItem(InventoryData* inventory, int slot);

  // ---- using up ----
  // Takes one at a time from the main inventory, else the equipment, else the bag.
  void UseItem(const ItemData* item, int quantity);
  void UseItem(InventoryData* inventory, const ItemData* item, int quantity);
  void UseItemInGroup(const GroupData* group, int quantity);
  void UseItemInGroup(InventoryData* inventory, const GroupData* group, int quantity);
  void RemoveItem(const ItemData* item, int quantity) { UseItem(item, quantity); }
  void RemoveAll(InventoryData* inventory);

  // ---- equipment ----
  void EquipItem(int islot);
  void EquipItem(InventoryData* inventory, int islot);
  void EquipItemTo(int islot, EquipSlot eslot);
  void EquipItemTo(InventoryData* inventory, int islot, EquipSlot eslot);
  // Into the main inventory, else the bag; nothing when neither has room.
  void UnequipItem(EquipSlot eslot);
  void UnequipItemTo(EquipSlot eslot, int islot);
  void UnequipItemTo(InventoryData* inventory, EquipSlot eslot, int islot);
  // Gone; a container (the empty can) takes its place.
  void RemoveEquipItem(EquipSlot eslot);
  void UpdateDurability(EquipSlot eslot, float value);
  // Every equipped weapon (or every other item) that wears by use.
  void UpdateAllEquippedItemsDurability(bool weapon, float value);

  // ---- drag and drop ----
  void MoveItem(const InventorySlot& from, const InventorySlot& to, bool limit_one_item);
  void MoveItem(InventoryData* from_inventory, int from_slot, InventoryData* to_inventory,
                int to_slot, bool limit_one_item);
  void CombineItems(InventoryData* inventory1, int slot1, InventoryData* inventory2, int slot2);
  void SwapItems(InventoryData* inventory1, int slot1, InventoryData* inventory2, int slot2);

  // ---- queries over main, equipment and bag ----
  bool HasItem(const ItemData* item, int quantity = 1) const;
  int CountItem(const ItemData* item) const;
  bool HasItemInGroup(const GroupData* group, int quantity = 1) const;
  int CountItemInGroup(const GroupData* group) const;
  std::shared_ptr<InventoryItemData> GetFirstItemInGroup(const GroupData* group) const;
  bool HasEmptySlot() const; // main or bag
  bool CanTakeItem(const ItemData* item, int quantity) const;
  // Main when it can take them, else the bag when it can, else none.
  std::shared_ptr<InventoryData> GetValidInventory(const ItemData* item, int quantity) const;
  std::shared_ptr<InventoryItemData> GetEquippedItem(EquipSlot eslot) const;
  const ItemData* GetEquippedItemData(EquipSlot eslot) const;
  bool HasEquippedItem(EquipSlot eslot) const;

  // ---- bags ----
  std::shared_ptr<InventoryItemData> GetBestEquippedBag() const;
  std::vector<std::shared_ptr<InventoryItemData>> GetAllEquippedBags() const;

  // ---- models ----
  EquipAttach* GetEquipAttachment(EquipSlot slot, EquipSide side) const;
  // The model class shares its name with the EquipItem operations above.
  Furrowkin::EquipItem* GetEquippedWeaponMesh() const;
  Furrowkin::EquipItem* GetEquippedItemMesh(EquipSlot slot) const;

  PlayerCharacter* GetCharacter() const { return character.Get(); }

  // ---- run-time state ----
  engine::Handle<PlayerCharacter> character;
  std::vector<engine::Handle<EquipAttach>> equip_attachments;
  std::map<std::string, engine::Handle<Furrowkin::EquipItem>> equipped_items; // by item id

private:
  // The main inventory, or the bag when the main one is full and the item
  // may go into a bag.
  std::shared_ptr<InventoryData> ChooseInventory(const ItemData* item, int quantity) const;
  void FinishTake(InventoryData* inventory, Item* item);
  void PlayTakeEffect(glm::vec3 from, InventoryData* inventory, int slot);
  void CancelSelection();
  void UpdateEquippedModels();
  int player_id() const;

  bool new_player_ = false; // the main inventory did not exist when the character woke
  bool started_items_ = false;
};

} // namespace Furrowkin
