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

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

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
  const std::string uid = GetUID();
  if (uid.empty() || !InventoryData::Exists(uid)) return;
  std::shared_ptr<InventoryData> inventory = InventoryData::Get(InventoryType::Storage, uid);
  if (!inventory) return;
  std::vector<int> dropped;
  for (const auto& [slot, content] : inventory->items) {
    const ItemData* item = content ? content->GetItem() : nullptr;
    if (!item || content->quantity <= 0) continue;
    const float radius = engine::Random::Range(0.6f, 1.1f);
    const float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
    glm::vec3 pos = transform().Position() +
                    glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    if (Item::Create(item, pos, content->quantity, content->durability, content->uid))
      dropped.push_back(slot);
  }
  // What could not be laid on the ground stays in the chest's record.
  for (int slot : dropped) inventory->items.Remove(slot);
}

Storage* Storage::GetNearest(glm::vec3 pos, float range) {
  Storage* nearest = nullptr;
  float min_dist = range;
  for (Storage* storage : storage_list.All()) {
    float dist = glm::distance(storage->transform().Position(), pos);
    if (dist < min_dist) {
      min_dist = dist;
      nearest = storage;
    }
  }
  return nearest;
}

} // namespace Furrowkin
