#include "game/player/player_character_inventory.h"

#include "game/world/item_take_fx.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "game/core/game_ui.h"
#include "game/core/inventory_slot.h"
#include "game/core/player_character_data.h"
#include "game/core/player_data.h"
#include "game/core/unique_id.h"
#include "game/data/bonus_effect_data.h"
#include "game/data/group_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_craft.h"
#include "game/world/equip_attach.h"
#include "game/world/equip_item.h"
#include "game/world/item.h"

#include <algorithm>
#include <map>

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterInventory)

namespace {

constexpr int kEquipmentSize = 99;

// Gives an id to stacks made from an item definition alone. Stacks that already exist keep their
// own id when they move, which matters for bags because their contents are looked up by it.
std::string NewUID() {
  return UniqueID::GenerateUniqueID(11, 17);
}

bool IsBagItem(const ItemData* item) {
  return item && item->IsBag();
}

} // namespace

// ---- lifecycle ----

void PlayerCharacterInventory::Awake() {
  // This has to come first: player_id() reads the handle and would answer 0 for every player in
  // the lookup below.
  character = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
  // The attachment points are kept as handles, so one that is destroyed later reads as null and
  // GetEquipAttachment passes over it.
  for (EquipAttach* attach : gameObject().GetComponentsInChildren<EquipAttach>(true))
    equip_attachments.emplace_back(attach);
  // Whether this is a new player is decided now, before any panel can look
  // at (and so create) the inventory. A brand-new game whose inventory a
  // panel already made, still empty, counts as new too.
  if (const PlayerData* record = PlayerData::Get()) {
    const std::string uid = PlayerData::GetPlayerUID(player_id());
    const std::shared_ptr<InventoryData>* existing = record->inventories.Find(uid);
    // A saved game whose inventory has been emptied is not new: its entry exists and IsNewGame is
    // false, so the starting items are not handed out a second time.
    new_player_ = !existing || (record->IsNewGame() && *existing && (*existing)->items.Empty());
  }
}

void PlayerCharacterInventory::Start() {
  std::shared_ptr<InventoryData> main = GetInventoryData();
  std::shared_ptr<InventoryData> equip = GetEquipData();
  if (!main || !equip) return;
  // The sizes are written on every start, so a changed setting also reaches inventories that came
  // from a save.
  main->size = inventory_size;
  equip->size = kEquipmentSize;
  // The second flag keeps a repeated call from granting the items twice, since new_player_ itself
  // is not cleared here.
  if (new_player_ && !started_items_) {
    started_items_ = true;
    for (const ItemData* item : starting_items)
      if (item) main->AddItem(item->id, 1, item->durability, NewUID());
  }
}

void PlayerCharacterInventory::Update() {
  UpdateEquippedModels();
}

void PlayerCharacterInventory::OnDestroy() {
  // The models are separate objects that UpdateEquippedModels instantiated, so they are destroyed
  // here explicitly. A handle may be empty, either because the item has no model or because the
  // model is already gone.
  for (auto& [id, model] : equipped_items)
    if (Furrowkin::EquipItem* mesh = model.Get()) engine::GameObject::Destroy(&mesh->gameObject());
  equipped_items.clear();
}

int PlayerCharacterInventory::player_id() const {
  const PlayerCharacter* c = character.Get();
  return c ? c->player_id : 0;
}

// ---- the player's inventories ----

std::shared_ptr<InventoryData> PlayerCharacterInventory::GetInventoryData() const {
  return InventoryData::Get(InventoryType::Inventory, player_id());
}

std::shared_ptr<InventoryData> PlayerCharacterInventory::GetEquipData() const {
  return InventoryData::GetEquip(InventoryType::Equipment, player_id());
}

std::shared_ptr<InventoryData> PlayerCharacterInventory::GetBagData() const {
  // A bag's contents form an inventory of their own, keyed by the unique id of the bag item. The
  // contents therefore follow the bag wherever it moves, as long as that id is passed along.
  std::shared_ptr<InventoryItemData> bag = GetBestEquippedBag();
  return bag ? InventoryData::Get(InventoryType::Bag, bag->uid) : nullptr;
}

std::shared_ptr<InventoryData> PlayerCharacterInventory::ChooseInventory(const ItemData* item,
                                                                         int quantity) const {
  std::shared_ptr<InventoryData> main = GetInventoryData();
  std::shared_ptr<InventoryData> bag = GetBagData();
  // The bag is returned without checking that it has room, and main is returned when there is no
  // bag, so the result is only a preference and callers still have to ask CanTakeItem. A bag is
  // never sent into the bag. GetValidInventory is the variant that checks both.
  if (bag && item && main && !main->CanTakeItem(item->id, quantity) && !item->IsBag()) return bag;
  return main;
}

// ---- taking from the ground ----

void PlayerCharacterInventory::TakeItem(Item* item) {
  if (!item || !item->data) return;
  std::shared_ptr<InventoryData> inventory = ChooseInventory(item->data, item->quantity);
  TakeItem(inventory.get(), item);
}

void PlayerCharacterInventory::TakeItem(InventoryData* inventory, Item* item) {
  PlayerCharacter* c = character.Get();
  if (!c || !inventory || !item || !item->data || item->IsDestroying() || c->IsBusy()) return;
  // Room is checked before the character turns and becomes busy, so a full inventory causes no
  // pointless wait. FinishTake checks again because the contents can change in the meantime.
  if (!inventory->CanTakeItem(item->data->id, item->quantity)) return;

  c->FaceTorward(item->transform().Position());
  // Listeners hear of the take at its start, while the item is still on the ground and not yet in
  // the inventory.
  onTakeItem.Invoke(item);
  // The record may be replaced before the take ends: look the inventory up again then.
  const InventoryType type = inventory->type;
  const std::string uid = inventory->uid;
  // Item and component are both held by handle because either may be destroyed during the wait. If
  // one of them or the inventory is missing at the end, the take is dropped without any change.
  engine::Handle<Item> taken(item);
  engine::Handle<PlayerCharacterInventory> self(this);
  c->TriggerBusy(kTakeDuration, [self, taken, type, uid] {
    PlayerCharacterInventory* inv = self.Get();
    Item* target = taken.Get();
    std::shared_ptr<InventoryData> data = InventoryData::Get(type, uid);
    if (inv && target && data) inv->FinishTake(data.get(), target);
  });
}

void PlayerCharacterInventory::AutoTakeItem(Item* item) {
  if (!item || !item->data) return;
  std::shared_ptr<InventoryData> inventory = ChooseInventory(item->data, item->quantity);
  AutoTakeItem(inventory.get(), item);
}

void PlayerCharacterInventory::AutoTakeItem(InventoryData* inventory, Item* item) {
  PlayerCharacter* c = character.Get();
  if (!c || !inventory || !item || !item->data || item->IsDestroying() || c->IsBusy()) return;
  // The immediate form: no turning, no busy time and no onTakeItem event, but the same final step
  // as the slow take.
  FinishTake(inventory, item);
}

void PlayerCharacterInventory::FinishTake(InventoryData* inventory, Item* item) {
  if (item->IsDestroying() || !item->data) return;
  const ItemData* data = item->data;
  if (!inventory->CanTakeItem(data->id, item->quantity)) return;
  // The definition's durability is only the fallback. An item with a saved record keeps the wear
  // it had, so dropping and picking up a tool does not renew it.
  float durability = data->durability;
  if (std::shared_ptr<DroppedItemData> saved = item->SaveData()) durability = saved->durability;
  // Reusing the item's id lets a dropped bag find its contents again, since DropItem hands the
  // stack's id to the ground item.
  const std::string stack_uid = item->HasUID() ? item->GetUID() : NewUID();
  int slot = inventory->AddItem(data->id, item->quantity, durability, stack_uid);
  // The effect reads the item's position, so it comes before TakeItem, after which the object may
  // no longer be usable.
  PlayTakeEffect(item->transform().Position(), inventory, slot);
  item->TakeItem(character.Get());
}

// ---- gaining ----

void PlayerCharacterInventory::GainItem(const ItemData* item, int quantity) {
  PlayerCharacter* c = character.Get();
  GainItem(item, quantity, c ? c->GetPosition() : transform().Position());
}

void PlayerCharacterInventory::GainItem(const ItemData* item, int quantity, glm::vec3 source_pos) {
  // source_pos only says where the take effect starts. Anything that does not fit is laid at the
  // character's feet instead.
  std::shared_ptr<InventoryData> inventory = ChooseInventory(item, quantity);
  GainItem(inventory.get(), item, quantity, source_pos);
}

void PlayerCharacterInventory::GainItem(InventoryData* inventory, const ItemData* item,
                                        int quantity) {
  PlayerCharacter* c = character.Get();
  GainItem(inventory, item, quantity, c ? c->GetPosition() : transform().Position());
}

void PlayerCharacterInventory::GainItem(InventoryData* inventory, const ItemData* item,
                                        int quantity, glm::vec3 source_pos) {
  if (!item || !inventory || quantity <= 0) return;
  PlayerCharacter* c = character.Get();
  const glm::vec3 feet = c ? c->GetPosition() : transform().Position();

  // The quantity is handled as a whole: if the inventory cannot take all of it, all of it goes to
  // the ground and nothing is split.
  if (!inventory->CanTakeItem(item->id, quantity)) {
    if (Item::Create(item, feet, quantity)) return;
    // It cannot lie on the ground: rather a stack over its limit than a loss.
    for (const auto& [slot, content] : inventory->items) {
      if (content && content->item_id == item->id && content->quantity > 0) {
        // Adding changes the map this loop is walking, so the function returns at once instead of
        // continuing the iteration.
        inventory->AddItemAt(item->id, slot, quantity, item->durability, content->uid);
        return;
      }
    }
    engine::LogWarning("No room for " + std::to_string(quantity) + " " + item->id +
                       " and it can't be dropped");
    return;
  }

  int slot;
  // Equipment is addressed by the item's own slot, whose numeric value then serves as the slot
  // index for the effect. Other inventories choose a slot themselves and report it.
  if (inventory->type == InventoryType::Equipment) {
    inventory->EquipItem(item->equip_slot, item->id, item->durability, NewUID());
    slot = static_cast<int>(item->equip_slot);
  } else {
    slot = inventory->AddItem(item->id, quantity, item->durability, NewUID());
  }
  PlayTakeEffect(source_pos, inventory, slot);
}

// ---- slots ----

void PlayerCharacterInventory::EatItem(int slot) {
  EatItem(GetInventoryData().get(), slot);
}

void PlayerCharacterInventory::EatItem(InventoryData* inventory, int slot) {
  PlayerCharacter* c = character.Get();
  if (!c || !inventory) return;
  std::shared_ptr<InventoryItemData> content = inventory->GetInventoryItem(slot);
  const ItemData* item = content ? content->GetItem() : nullptr;
  if (!item || item->type != ItemType::Consumable || content->quantity <= 0) return;

  // One unit is removed before the container is added, so that eating the last one can free its
  // slot for the empty container.
  inventory->RemoveItemAt(slot, 1);
  // A negative result from AddItem means there was no room, and the container is then laid at the
  // character's feet rather than lost.
  if (const ItemData* container = item->container_data)
    if (inventory->AddItem(container->id, 1, container->durability, NewUID()) < 0)
      Item::Create(container, c->GetPosition(), 1);

  c->StopSleep();

  if (auto* attributes = gameObject().GetComponent<PlayerCharacterAttribute>()) {
    attributes->AddAttribute(AttributeType::Health, static_cast<float>(item->eat_hp));
    attributes->AddAttribute(AttributeType::Energy, static_cast<float>(item->eat_energy));
    attributes->AddAttribute(AttributeType::Hunger, static_cast<float>(item->eat_hunger));
    attributes->AddAttribute(AttributeType::Thirst, static_cast<float>(item->eat_thirst));
    attributes->AddAttribute(AttributeType::Happiness, static_cast<float>(item->eat_happiness));
  }
  // All bonuses of one food share a single duration, while type and value come from each bonus
  // entry.
  if (PlayerCharacterData* data = c->Data())
    for (const BonusEffectData* bonus : item->eat_bonus)
      if (bonus) data->AddTimedBonus(bonus->type, bonus->value, item->eat_bonus_duration);
}

void PlayerCharacterInventory::DropItem(int slot) {
  DropItem(GetInventoryData().get(), slot);
}

void PlayerCharacterInventory::DropItem(InventoryData* inventory, int slot) {
  PlayerCharacter* c = character.Get();
  if (!c || !inventory) return;
  std::shared_ptr<InventoryItemData> content = inventory->GetInventoryItem(slot);
  const ItemData* item = content ? content->GetItem() : nullptr;
  if (!item || content->quantity <= 0) return;

  // Dropping wins over building when an item allows both. An item that allows neither stays where
  // it is.
  if (item->CanBeDropped()) {
    // Laid down first, taken out after: a stack that cannot be laid down stays.
    Item* dropped =
        Item::Create(item, c->GetPosition(), content->quantity, content->durability, content->uid);
    if (!dropped) return;
    inventory->RemoveItemAt(slot, content->quantity);
    CancelSelection();
    onDropItem.Invoke(dropped);
  } else if (item->CanBeBuilt()) {
    BuildItem(inventory, slot);
  }
}

void PlayerCharacterInventory::BuildItem(int slot) {
  BuildItem(GetInventoryData().get(), slot);
}

void PlayerCharacterInventory::BuildItem(InventoryData* inventory, int slot) {
  PlayerCharacter* c = character.Get();
  if (!c || !inventory) return;
  if (auto* craft = c->gameObject().GetComponent<PlayerCharacterCraft>())
    craft->BuildItem(inventory, slot);
  CancelSelection();
}

// ---- using up ----

void PlayerCharacterInventory::UseItem(const ItemData* item, int quantity) {
  if (!item) return;
  // Units are taken one at a time, and the inventories are searched afresh for each. With 3
  // wanted, 2 in main, none worn and 4 in the bag, two come from main and one from the bag. Units
  // found nowhere are skipped silently, so check HasItem first when the full amount matters.
  for (int i = 0; i < quantity; ++i) {
    for (const std::shared_ptr<InventoryData>& inventory :
         {GetInventoryData(), GetEquipData(), GetBagData()}) {
      if (inventory && inventory->HasItem(item->id, 1)) {
        UseItem(inventory.get(), item, 1);
        break;
      }
    }
  }
}

void PlayerCharacterInventory::UseItem(InventoryData* inventory, const ItemData* item,
                                       int quantity) {
  if (!inventory || !item || quantity <= 0) return;
  // Removal comes before any container is handed back, so the space it frees is available to the
  // container.
  inventory->RemoveItem(item->id, quantity);
  const ItemData* container = item->container_data;
  if (!container) return;
  if (inventory->type == InventoryType::Equipment) {
    // An emptied tool stays in hand as its container; more go to the bags.
    if (!inventory->HasEquippedItem(item->equip_slot)) {
      inventory->EquipItem(item->equip_slot, container->id, container->durability, NewUID());
      --quantity;
    }
    if (quantity > 0) GainItem(container, quantity);
    return;
  }
  // Outside equipment the containers return to the same inventory, and if they do not fit, the
  // whole number is dropped beside the character.
  if (inventory->AddItem(container->id, quantity, container->durability, NewUID()) < 0) {
    PlayerCharacter* c = character.Get();
    Item::Create(container, c ? c->GetPosition() : transform().Position(), quantity);
  }
}

void PlayerCharacterInventory::UseItemInGroup(const GroupData* group, int quantity) {
  if (!group) return;
  // The same order as UseItem: main, then equipment, then bag, searched again for each unit.
  // Different units may therefore be satisfied by different items of the group.
  for (int i = 0; i < quantity; ++i) {
    for (const std::shared_ptr<InventoryData>& inventory :
         {GetInventoryData(), GetEquipData(), GetBagData()}) {
      if (inventory && inventory->HasItemInGroup(group, 1)) {
        UseItemInGroup(inventory.get(), group, 1);
        break;
      }
    }
  }
}

void PlayerCharacterInventory::UseItemInGroup(InventoryData* inventory, const GroupData* group,
                                              int quantity) {
  if (!inventory || !group || quantity <= 0) return;
  // The amounts are planned first and used up after the loop, because UseItem removes and adds
  // entries in the very map being walked.
  std::vector<std::pair<const ItemData*, int>> amounts; // in the order met
  int remaining = quantity;
  for (const auto& [slot, content] : inventory->items) {
    if (remaining <= 0) break;
    const ItemData* item = content ? content->GetItem() : nullptr;
    if (!item || !item->HasGroup(group) || content->quantity <= 0) continue;
    int take = std::min(remaining, content->quantity);
    remaining -= take;
    // Stacks of the same item are merged into one entry. With 5 wanted and stacks of 2 A, 1 B and
    // 4 A, the plan takes 2, 1 and 2, which becomes 4 A and 1 B.
    auto it = std::find_if(amounts.begin(), amounts.end(),
                           [item](const auto& entry) { return entry.first == item; });
    if (it != amounts.end())
      it->second += take;
    else
      amounts.emplace_back(item, take);
  }
  for (const auto& [item, amount] : amounts) UseItem(inventory, item, amount);
}

void PlayerCharacterInventory::RemoveAll(InventoryData* inventory) {
  if (inventory) inventory->RemoveAll();
}

// ---- equipment ----

void PlayerCharacterInventory::EquipItem(int islot) {
  EquipItem(GetInventoryData().get(), islot);
}

void PlayerCharacterInventory::EquipItem(InventoryData* inventory, int islot) {
  const ItemData* item = inventory ? inventory->GetItem(islot) : nullptr;
  // Only items of the equipment type pass here, and the slot comes from the definition.
  // EquipItemTo takes the slot from its caller and accepts other types when the slot is free.
  if (item && item->type == ItemType::Equipment) EquipItemTo(inventory, islot, item->equip_slot);
}

void PlayerCharacterInventory::EquipItemTo(int islot, EquipSlot eslot) {
  EquipItemTo(GetInventoryData().get(), islot, eslot);
}

void PlayerCharacterInventory::EquipItemTo(InventoryData* inventory, int islot, EquipSlot eslot) {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  // Equipping from the equipment itself is refused; source and destination would be the same map.
  if (!inventory || !equip || inventory == equip.get()) return;
  std::shared_ptr<InventoryItemData> content = inventory->GetInventoryItem(islot);
  const ItemData* item = content ? content->GetItem() : nullptr;
  if (!item || content->quantity <= 0 || static_cast<int>(eslot) <= 0) return;

  std::shared_ptr<InventoryItemData> worn = equip->GetEquippedItem(eslot);
  // The slot also counts as free when its record has no known item definition. One unit leaves the
  // stack, so equipping from a stack of 5 leaves 4 behind.
  if (!worn || !worn->GetItem()) {
    equip->EquipItem(eslot, item->id, content->durability, content->uid);
    inventory->RemoveItemAt(islot, 1);
    return;
  }
  // A swap only for a single piece of equipment: a stack has nowhere to go.
  if (content->quantity != 1 || item->type != ItemType::Equipment) return;
  // A copy by value keeps the old piece's id, durability and unique id readable after its slot is
  // emptied and refilled. The source slot is cleared before the old piece goes there, so the two
  // never share it.
  const InventoryItemData previous = *worn;
  inventory->RemoveItemAt(islot, 1);
  equip->UnequipItem(eslot);
  equip->EquipItem(eslot, item->id, content->durability, content->uid);
  inventory->AddItemAt(previous.item_id, islot, 1, previous.durability, previous.uid);
}

void PlayerCharacterInventory::UnequipItem(EquipSlot eslot) {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  std::shared_ptr<InventoryItemData> worn = equip ? equip->GetEquippedItem(eslot) : nullptr;
  if (!worn) return;
  // Copied before the slot is cleared, so that the piece can be added elsewhere with its wear and
  // unique id intact.
  const InventoryItemData previous = *worn;
  const ItemData* item = worn->GetItem();
  std::shared_ptr<InventoryData> main = GetInventoryData();
  // The bag is looked up while everything is still worn, because unequipping could change which
  // bag GetBagData finds.
  std::shared_ptr<InventoryData> bag = GetBagData();
  // Room is confirmed before the slot is cleared. If neither main nor the bag can take the piece,
  // it stays on, and a bag is not put inside a bag.
  if (main && main->CanTakeItem(previous.item_id, 1)) {
    equip->UnequipItem(eslot);
    main->AddItem(previous.item_id, 1, previous.durability, previous.uid);
  } else if (bag && bag->CanTakeItem(previous.item_id, 1) && !IsBagItem(item)) {
    equip->UnequipItem(eslot);
    bag->AddItem(previous.item_id, 1, previous.durability, previous.uid);
  }
}

void PlayerCharacterInventory::UnequipItemTo(EquipSlot eslot, int islot) {
  UnequipItemTo(GetInventoryData().get(), eslot, islot);
}

void PlayerCharacterInventory::UnequipItemTo(InventoryData* inventory, EquipSlot eslot, int islot) {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  if (!inventory || !equip || inventory == equip.get()) return;
  std::shared_ptr<InventoryItemData> worn = equip->GetEquippedItem(eslot);
  const ItemData* item = worn ? worn->GetItem() : nullptr;
  if (!item) return;
  // A bag cannot go into a bag inventory, which also keeps it from being stored inside itself.
  if (inventory->type == InventoryType::Bag && item->IsBag()) return;
  const InventoryItemData previous = *worn;

  std::shared_ptr<InventoryItemData> there = inventory->GetInventoryItem(islot);
  const bool empty = !there || there->quantity <= 0;
  // A matching stack accepts the piece only below its limit: with inventory_max at 10, a stack of
  // 9 takes it and a stack of 10 does not.
  const bool same_with_room = there && there->item_id == previous.item_id && there->quantity > 0 &&
                              there->quantity < item->inventory_max;
  if (empty || same_with_room) {
    equip->UnequipItem(eslot);
    inventory->AddItemAt(previous.item_id, islot, 1, previous.durability, previous.uid);
    return;
  }
  const ItemData* other = there->GetItem();
  // An occupied slot allows a swap only if it holds a single piece of equipment made for the same
  // slot. In all other cases both sides stay unchanged.
  if (there->quantity == 1 && other && other->type == ItemType::Equipment &&
      other->equip_slot == item->equip_slot) {
    const InventoryItemData incoming = *there;
    // Both slots are cleared before either piece is placed, so neither is added on top of the
    // other.
    inventory->RemoveItemAt(islot, 1);
    equip->UnequipItem(eslot);
    equip->EquipItem(eslot, incoming.item_id, incoming.durability, incoming.uid);
    inventory->AddItemAt(previous.item_id, islot, 1, previous.durability, previous.uid);
  }
}

void PlayerCharacterInventory::RemoveEquipItem(EquipSlot eslot) {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  const ItemData* item = equip ? equip->GetEquippedItemData(eslot) : nullptr;
  if (!item) return;
  // The worn item is discarded, not returned to an inventory. If it has a container, that takes
  // over the same slot.
  equip->UnequipItem(eslot);
  if (const ItemData* container = item->container_data)
    equip->EquipItem(eslot, container->id, container->durability, NewUID());
}

void PlayerCharacterInventory::UpdateDurability(EquipSlot eslot, float value) {
  // The value is added to the durability, so wear is passed as a negative number.
  if (std::shared_ptr<InventoryData> equip = GetEquipData())
    equip->AddItemDurability(static_cast<int>(eslot), value);
}

void PlayerCharacterInventory::UpdateAllEquippedItemsDurability(bool weapon, float value) {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  if (!equip) return;
  for (auto& [slot, content] : equip->items) {
    const ItemData* item = content ? content->GetItem() : nullptr;
    // The flag selects one half of the equipment: true touches weapons only, false everything that
    // is not a weapon. Pieces whose durability is not counted by uses are left alone in both
    // cases.
    if (item && item->IsWeapon() == weapon && item->durability_type == DurabilityType::UsageCount)
      content->durability += value;
  }
}

// ---- drag and drop ----

void PlayerCharacterInventory::MoveItem(const InventorySlot& from, const InventorySlot& to,
                                        bool limit_one_item) {
  MoveItem(from.inventory.get(), from.slot, to.inventory.get(), to.slot, limit_one_item);
}

void PlayerCharacterInventory::MoveItem(InventoryData* from_inventory, int from_slot,
                                        InventoryData* to_inventory, int to_slot,
                                        bool limit_one_item) {
  if (!from_inventory || !to_inventory) return;
  // The target slot is ignored here, because EquipItem takes the slot from the item's definition.
  // This test comes before the one for an equipment source, so a drag from equipment to equipment
  // is passed on to EquipItemTo, which refuses the player's own equipment as a source.
  if (to_inventory->type == InventoryType::Equipment) {
    EquipItem(from_inventory, from_slot);
    return;
  }
  if (from_inventory->type == InventoryType::Equipment) {
    UnequipItemTo(to_inventory, static_cast<EquipSlot>(from_slot), to_slot);
    return;
  }
  std::shared_ptr<InventoryItemData> source = from_inventory->GetInventoryItem(from_slot);
  std::shared_ptr<InventoryItemData> target = to_inventory->GetInventoryItem(to_slot);
  const std::string source_id = source ? source->item_id : std::string();
  const std::string target_id = target ? target->item_id : std::string();
  // Two empty slots also compare equal, which is why the id is tested for content before
  // combining. With limit_one_item set, matching stacks are not merged.
  if (source_id == target_id) {
    if (!source_id.empty() && ItemData::Get(source_id) && !limit_one_item)
      CombineItems(from_inventory, from_slot, to_inventory, to_slot);
    return;
  }
  const int source_quantity = source ? source->quantity : 0;
  const int target_quantity = target ? target->quantity : 0;
  // With limit_one_item, an existing target record is swapped only when both sides hold fewer than
  // two. One against one passes; three against one is refused, since the swap would put a stack
  // where a single item belongs.
  if (!limit_one_item || !target || (source_quantity < 2 && target_quantity < 2))
    SwapItems(from_inventory, from_slot, to_inventory, to_slot);
}

void PlayerCharacterInventory::CombineItems(InventoryData* inventory1, int slot1,
                                            InventoryData* inventory2, int slot2) {
  if (!inventory1 || !inventory2) return;
  std::shared_ptr<InventoryItemData> source = inventory1->GetInventoryItem(slot1);
  std::shared_ptr<InventoryItemData> target = inventory2->GetInventoryItem(slot2);
  // Dropping a stack onto itself yields the same record twice. Without this test its quantity
  // would be counted double and the stack removed and added again.
  if (!source || !target || source == target || source->item_id != target->item_id) return;
  const ItemData* item = source->GetItem();
  // Stacks merge completely or not at all. With a limit of 10, 6 and 4 combine, while 6 and 5 stay
  // apart.
  if (!item || item->inventory_max < source->quantity + target->quantity) return;
  // The copy preserves the quantity, which RemoveItemAt may change in the source record before the
  // target receives it.
  const InventoryItemData moved = *source;
  inventory1->RemoveItemAt(slot1, moved.quantity);
  inventory2->AddItemAt(moved.item_id, slot2, moved.quantity, moved.durability, moved.uid);
}

void PlayerCharacterInventory::SwapItems(InventoryData* inventory1, int slot1,
                                         InventoryData* inventory2, int slot2) {
  // The exchange is left to the player record, and without a current record nothing moves.
  if (PlayerData* record = PlayerData::Get())
    record->SwapInventoryItems(inventory1, slot1, inventory2, slot2);
}

// ---- queries ----

bool PlayerCharacterInventory::HasItem(const ItemData* item, int quantity) const {
  // A null item counts as 0, so this is false for any positive quantity and true for a quantity of
  // 0.
  return CountItem(item) >= quantity;
}

int PlayerCharacterInventory::CountItem(const ItemData* item) const {
  if (!item) return 0;
  int count = 0;
  // Worn pieces are included, but of several worn bags only the one GetBestEquippedBag picks is
  // counted. UseItem searches the same three inventories, so what is counted here can also be used
  // up there.
  for (const std::shared_ptr<InventoryData>& inventory :
       {GetInventoryData(), GetEquipData(), GetBagData()})
    if (inventory) count += inventory->CountItem(item->id);
  return count;
}

bool PlayerCharacterInventory::HasItemInGroup(const GroupData* group, int quantity) const {
  return CountItemInGroup(group) >= quantity;
}

int PlayerCharacterInventory::CountItemInGroup(const GroupData* group) const {
  int count = 0;
  for (const std::shared_ptr<InventoryData>& inventory :
       {GetInventoryData(), GetEquipData(), GetBagData()})
    if (inventory) count += inventory->CountItemInGroup(group);
  return count;
}

std::shared_ptr<InventoryItemData>
PlayerCharacterInventory::GetFirstItemInGroup(const GroupData* group) const {
  // The search order is main, equipment, then bag, and the first hit ends it. A group item in the
  // main inventory therefore wins over one in hand.
  for (const std::shared_ptr<InventoryData>& inventory :
       {GetInventoryData(), GetEquipData(), GetBagData()})
    if (inventory)
      if (std::shared_ptr<InventoryItemData> found = inventory->GetFirstItemInGroup(group))
        return found;
  return nullptr;
}

bool PlayerCharacterInventory::HasEmptySlot() const {
  std::shared_ptr<InventoryData> main = GetInventoryData();
  std::shared_ptr<InventoryData> bag = GetBagData();
  return (main && main->HasEmptySlot()) || (bag && bag->HasEmptySlot());
}

bool PlayerCharacterInventory::CanTakeItem(const ItemData* item, int quantity) const {
  return GetValidInventory(item, quantity) != nullptr;
}

std::shared_ptr<InventoryData> PlayerCharacterInventory::GetValidInventory(const ItemData* item,
                                                                           int quantity) const {
  if (!item) return nullptr;
  std::shared_ptr<InventoryData> main = GetInventoryData();
  // One inventory must accept the whole quantity. If main has room for 3 and the bag for 3, a
  // request for 5 gives null, because the amount is not split.
  if (main && main->CanTakeItem(item->id, quantity)) return main;
  std::shared_ptr<InventoryData> bag = GetBagData();
  if (bag && bag->CanTakeItem(item->id, quantity)) return bag;
  return nullptr;
}

std::shared_ptr<InventoryItemData>
PlayerCharacterInventory::GetEquippedItem(EquipSlot eslot) const {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  return equip ? equip->GetEquippedItem(eslot) : nullptr;
}

const ItemData* PlayerCharacterInventory::GetEquippedItemData(EquipSlot eslot) const {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  return equip ? equip->GetEquippedItemData(eslot) : nullptr;
}

bool PlayerCharacterInventory::HasEquippedItem(EquipSlot eslot) const {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  return equip && equip->HasEquippedItem(eslot);
}

// ---- bags ----

std::shared_ptr<InventoryItemData> PlayerCharacterInventory::GetBestEquippedBag() const {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  if (!equip) return nullptr;
  std::shared_ptr<InventoryItemData> best;
  int best_size = 0;
  for (const auto& [slot, content] : equip->items) {
    const ItemData* item = content ? content->GetItem() : nullptr;
    // Starting from a best size of 0 leaves out everything that is not a bag, and on a tie the
    // earlier one stays: sizes 8, 12 and 12 give the first 12. A bag without a unique id is
    // skipped because its contents could not be looked up.
    if (!item || content->uid.empty() || item->bag_size <= best_size) continue;
    best = content;
    best_size = item->bag_size;
  }
  return best;
}

std::vector<std::shared_ptr<InventoryItemData>>
PlayerCharacterInventory::GetAllEquippedBags() const {
  std::vector<std::shared_ptr<InventoryItemData>> bags;
  if (std::shared_ptr<InventoryData> equip = GetEquipData())
    for (const auto& [slot, content] : equip->items)
      if (content && IsBagItem(content->GetItem()) && !content->uid.empty())
        bags.push_back(content);
  return bags;
}

// ---- models ----

EquipAttach* PlayerCharacterInventory::GetEquipAttachment(EquipSlot slot, EquipSide side) const {
  if (slot == EquipSlot::None) return nullptr;
  for (const engine::Handle<EquipAttach>& handle : equip_attachments) {
    EquipAttach* attach = handle.Get();
    // The default side matches either side, both as the request and on the attachment. The first
    // match in the collected order wins.
    if (attach && attach->slot == slot &&
        (attach->side == side || attach->side == EquipSide::Default || side == EquipSide::Default))
      return attach;
  }
  return nullptr;
}

Furrowkin::EquipItem* PlayerCharacterInventory::GetEquippedWeaponMesh() const {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  std::shared_ptr<InventoryItemData> weapon = equip ? equip->GetEquippedWeapon() : nullptr;
  if (!weapon) return nullptr;
  // Models are stored by item id, not by slot, so the worn record supplies the key. The result can
  // still be null when the item has no model or the model was destroyed.
  auto it = equipped_items.find(weapon->item_id);
  return it != equipped_items.end() ? it->second.Get() : nullptr;
}

Furrowkin::EquipItem* PlayerCharacterInventory::GetEquippedItemMesh(EquipSlot slot) const {
  std::shared_ptr<InventoryItemData> worn = GetEquippedItem(slot);
  if (!worn) return nullptr;
  auto it = equipped_items.find(worn->item_id);
  return it != equipped_items.end() ? it->second.Get() : nullptr;
}

void PlayerCharacterInventory::UpdateEquippedModels() {
  std::shared_ptr<InventoryData> equip = GetEquipData();
  if (!equip) return;
  // The first pass adds models for newly worn items and the second removes those no longer worn.
  // An item that stays on between frames keeps its model.
  for (const auto& [slot, content] : equip->items) {
    // Two worn records with the same item id share one entry and therefore one model.
    if (!content || equipped_items.count(content->item_id)) continue;
    const ItemData* item = content->GetItem();
    // The handle stays empty for an item without a usable model and is stored all the same. The
    // entry marks the item as handled, so a failed attempt is not repeated every frame.
    engine::Handle<Furrowkin::EquipItem> shown;
    if (item && item->equipped_prefab) {
      engine::GameObject* model = item->equipped_prefab->Instantiate(
          transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      if (auto* mesh = model ? model->GetComponent<Furrowkin::EquipItem>() : nullptr) {
        mesh->data = item;
        mesh->target =
            engine::Handle<EquipAttach>(GetEquipAttachment(item->equip_slot, item->equip_side));
        // Side targets are looked up only for models that have a separate left or right part.
        if (mesh->child_left.Get())
          mesh->target_left =
              engine::Handle<EquipAttach>(GetEquipAttachment(item->equip_slot, EquipSide::Left));
        if (mesh->child_right.Get())
          mesh->target_right =
              engine::Handle<EquipAttach>(GetEquipAttachment(item->equip_slot, EquipSide::Right));
        shown = engine::Handle<Furrowkin::EquipItem>(mesh);
      } else if (model) {
        // An instance without the expected component could not be tracked or removed later, so it
        // is destroyed straight away.
        engine::GameObject::Destroy(model);
      }
    }
    equipped_items[content->item_id] = shown;
  }

  for (auto it = equipped_items.begin(); it != equipped_items.end();) {
    bool still_worn = false;
    // All slots are scanned, because the same item may have moved to another slot and its model
    // must then stay.
    for (const auto& [slot, content] : equip->items)
      if (content && content->item_id == it->first) still_worn = true;
    if (still_worn) {
      ++it;
      continue;
    }
    if (Furrowkin::EquipItem* mesh = it->second.Get())
      engine::GameObject::Destroy(&mesh->gameObject());
    // Erasing invalidates the current iterator, so the loop goes on from the one that erase
    // returns.
    it = equipped_items.erase(it);
  }
}

// ---- helpers ----

void PlayerCharacterInventory::PlayTakeEffect(glm::vec3 from, InventoryData* inventory, int slot) {
  // The item's icon flies from where it lay to its slot on the HUD.
  if (!inventory || slot < 0) return;
  std::shared_ptr<InventoryItemData> content = inventory->GetInventoryItem(slot);
  if (const ItemData* item = content ? content->GetItem() : nullptr)
    ItemTakeFX::DoTakeFX(from, item, inventory, slot);
}

void PlayerCharacterInventory::CancelSelection() {
  PlayerCharacter* c = character.Get();
  if (GameUI* ui = GameUI::Get(); ui && c) ui->CancelSelection(c->player_id);
}

} // namespace Furrowkin
