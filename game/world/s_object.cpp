#include "game/world/s_object.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/data/character_data.h"
#include "game/data/construction_data.h"
#include "game/data/craft_data.h"
#include "game/data/item_data.h"
#include "game/data/loot_data.h"
#include "game/data/plant_data.h"
#include "game/data/spawn_data.h"
#include "game/world/buildable.h"
#include "game/world/craftable.h"
#include "game/world/destructible.h"
#include "game/world/item.h"
#include "game/world/zone.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

namespace Furrowkin {

void SObject::Awake() {
  sobject_list.Add(this);
}

void SObject::OnDestroy() {
  sobject_list.Remove(this);
}

bool SObject::IsPlaced() const {
  if (IsDestroying() || gameObject().IsDestroying()) return false;
  if (const Buildable* ghost = gameObject().GetComponent<Buildable>(); ghost && ghost->IsBuilding())
    return false;
  const Destructible* hp = gameObject().GetComponent<Destructible>();
  return !(hp && hp->IsDead());
}

bool SObject::IsCountedKind(const IdData* data) {
  // A dynamic_cast of a null pointer gives null, so missing data is refused here as well. Without
  // that, null would match the objects whose GetData() returns nullptr.
  return dynamic_cast<const SpawnData*>(data) || dynamic_cast<const CharacterData*>(data) ||
         dynamic_cast<const ConstructionData*>(data) || dynamic_cast<const PlantData*>(data) ||
         dynamic_cast<const ItemData*>(data);
}

int SObject::CountInRange(const IdData* data, glm::vec3 pos, float range) {
  if (!IsCountedKind(data)) return 0;
  int count = 0;
  for (const SObject* obj : sobject_list.All())
    if (obj->GetData() == data && obj->IsPlaced() &&
        glm::distance(obj->transform().Position(), pos) < range)
      ++count;
  return count;
}

int SObject::CountSceneObjects(const IdData* data) {
  // With the largest float as range, any ordinary distance passes the test and the centre point
  // stops mattering.
  return CountInRange(data, glm::vec3(0.0f), std::numeric_limits<float>::max());
}

int SObject::CountSceneObjects(const IdData* data, glm::vec3 pos, float radius) {
  return CountInRange(data, pos, radius);
}

int SObject::CountObjectInRadius(const IdData* data, glm::vec3 pos, float radius) {
  return CountInRange(data, pos, radius);
}

int SObject::CountInRegion(const IdData* data, const Zone* zone) {
  if (!zone || !IsCountedKind(data)) return 0;
  int count = 0;
  for (const SObject* obj : sobject_list.All())
    if (obj->GetData() == data && obj->IsPlaced() && zone->IsInside(obj->transform().Position()))
      ++count;
  return count;
}

std::vector<SObject*> SObject::GetAllOf(const IdData* data) {
  std::vector<SObject*> out;
  if (!IsCountedKind(data)) return out;
  for (SObject* obj : sobject_list.All())
    if (obj->GetData() == data && obj->IsPlaced()) out.push_back(obj);
  return out;
}

engine::GameObject* SObject::Create(const SData* data, glm::vec3 pos) {
  if (!data) return nullptr;
  if (auto* craft = dynamic_cast<const CraftData*>(data)) return Craftable::Create(craft, pos);
  // A spawn entry makes nothing until the spawnable objects exist.
  if (dynamic_cast<const SpawnData*>(data)) return nullptr;
  if (auto* loot = dynamic_cast<const LootData*>(data)) {
    if (engine::Random::Value() <= loot->probability) {
      Item* item = Item::Create(loot->item, pos, loot->quantity);
      return item ? &item->gameObject() : nullptr;
    }
  }
  return nullptr;
}

} // namespace Furrowkin
