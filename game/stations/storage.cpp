#include "game/stations/storage.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "game/core/inventory_data.h"
#include "game/core/unique_id.h"
#include "game/data/item_data.h"
#include "game/data/loot_data.h"
#include "game/world/item.h"

namespace Furrowkin {

FK_COMPONENT(Storage)

void Storage::Awake() {
  storage_list.Add(this);
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
}

void Storage::OnDestroy() {
  storage_list.Remove(this);
}

void Storage::Start() {
  const std::string uid = GetUID();
  if (uid.empty() || InventoryData::Exists(uid)) return;
  std::shared_ptr<InventoryData> inventory = InventoryData::Get(InventoryType::Storage, uid);
  if (!inventory) return;
  inventory->size = storage_size;
  for (const SData* entry : starting_items) {
    if (const auto* item = dynamic_cast<const ItemData*>(entry)) {
      inventory->AddItem(item->id, 1, item->durability, UniqueID::GenerateUniqueID(11, 17));
    } else if (const auto* loot = dynamic_cast<const LootData*>(entry)) {
      if (loot->item && engine::Random::Value() <= loot->probability)
        inventory->AddItem(loot->item->id, loot->quantity, loot->item->durability,
                           UniqueID::GenerateUniqueID(11, 17));
    }
  }
}

std::string Storage::GetUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : std::string();
}

void Storage::OpenStorage(PlayerCharacter* player) {
  const std::string uid = GetUID();
  if (uid.empty()) {
    engine::LogError("You must generate the UID to use the storage feature.");
    return;
  }
  onOpen.Invoke(this, player, uid, storage_size);
}

bool Storage::HasContents() const {
  const std::string uid = GetUID();
  if (uid.empty() || !InventoryData::Exists(uid)) return false;
  std::shared_ptr<InventoryData> inventory = InventoryData::Get(InventoryType::Storage, uid);
  if (!inventory) return false;
  for (const auto& [slot, content] : inventory->items)
    if (content && content->quantity > 0) return true;
  return false;
}

void Storage::DropContents() {
  Item::DropStorage(GetUID(), transform().Position());
}

Storage* Storage::GetNearest(glm::vec3 pos, float range) {
  return storage_list.GetNearest(pos, range);
}

} // namespace Furrowkin
