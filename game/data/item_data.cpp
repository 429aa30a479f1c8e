#include "game/data/item_data.h"

#include "game/actions/a_action.h"
#include "game/actions/m_action.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/type_registry.h"

#include <algorithm>

namespace Furrowkin {

FK_ASSET(ItemData)

std::vector<const ItemData*> ItemData::item_data;
std::unordered_map<std::string, const ItemData*> ItemData::item_dict;

void ItemData::Load(std::string_view folder) {
  item_data.clear();
  item_dict.clear();
  for (ItemData* item : engine::AssetDatabase::GetAll<ItemData>(folder)) item_data.push_back(item);
  // An item with a duplicate id stays in item_data, so GetAll returns both while Get finds the
  // first.
  for (const ItemData* item : item_data) {
    if (!item_dict.emplace(item->id, item).second)
      engine::LogError("There are two items with this ID: " + item->id);
  }
}

const ItemData* ItemData::Get(const std::string& item_id) {
  if (item_id.empty()) return nullptr;
  auto it = item_dict.find(item_id);
  return it == item_dict.end() ? nullptr : it->second;
}

const std::vector<const ItemData*>& ItemData::GetAll() {
  return item_data;
}

bool ItemData::HasDurability() const {
  return durability_type != DurabilityType::None && durability >= 0.1f;
}

int ItemData::GetDurabilityPercent(float current_durability) const {
  // Also keeps the division below away from zero.
  if (durability <= 0.01f) return 0;
  // Clamped, so a value above the full durability gives 100. With 25 left of 40 the fraction is
  // 0.625, and 62.5 rounds to 62.
  float fraction = engine::mathf::Clamp01(current_durability / durability);
  return engine::mathf::RoundToInt(fraction * 100.0f);
}

bool ItemData::IsWeapon() const {
  return type == ItemType::Equipment && weapon_type != WeaponType::None;
}
bool ItemData::IsMeleeWeapon() const {
  return type == ItemType::Equipment && weapon_type == WeaponType::WeaponMelee;
}
bool ItemData::IsRangedWeapon() const {
  return type == ItemType::Equipment && weapon_type == WeaponType::WeaponRanged;
}
bool ItemData::IsBag() const {
  return type == ItemType::Equipment && bag_size > 0;
}
bool ItemData::CanBeDropped() const {
  return item_prefab != nullptr;
}
bool ItemData::CanBeBuilt() const {
  return construction_data != nullptr || character_data != nullptr || plant_data != nullptr;
}

const CraftData* ItemData::GetBuildData() const {
  if (construction_data) return construction_data;
  if (plant_data) return plant_data;
  if (character_data) return character_data;
  return nullptr;
}

const MAction* ItemData::FindMergeAction(const ItemData* other) const {
  // Without another item there is no match, not even for a merge action with no target group.
  if (!other) return nullptr;
  return FindMergeAction([other](const GroupData* group) { return other->HasGroup(group); });
}

const MAction*
ItemData::FindMergeAction(const std::function<bool(const GroupData*)>& has_group) const {
  for (const SAction* action : actions) {
    // The cast gives null for other kinds of action and for null entries, so both are passed over.
    auto merge = dynamic_cast<const MAction*>(action);
    // An empty has_group still lets an action without a target group match.
    if (merge && (!merge->merge_target || (has_group && has_group(merge->merge_target))))
      return merge;
  }
  return nullptr;
}

const AAction* ItemData::FindAutoAction(PlayerCharacter* character, ItemSlot* islot) const {
  for (const SAction* action : actions) {
    auto automatic = dynamic_cast<const AAction*>(action);
    // Depends on the character and slot at the time of the call, so the result can change between
    // calls.
    if (automatic && automatic->CanDoAction(character, islot)) return automatic;
  }
  return nullptr;
}

} // namespace Furrowkin
