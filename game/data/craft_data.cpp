/*
 * Keeps the catalogue shared by every kind of craftable definition and answers questions about
 * groups, kinds and cost. Load fills the list from the asset database; the look-ups scan it in
 * load order and find nothing before that. The per-definition methods use only the definition's
 * own fields and type.
 */
#include "game/data/craft_data.h"

#include "game/data/character_data.h"
#include "game/data/construction_data.h"
#include "game/data/item_data.h"
#include "game/data/plant_data.h"

#include "engine/content/asset_database.h"
#include "engine/core/type_registry.h"

#include <algorithm>

namespace Furrowkin {

std::vector<const CraftData*> CraftData::craft_data;

void CraftData::Load(std::string_view folder) {
  craft_data.clear();
  for (CraftData* data : engine::AssetDatabase::GetAll<CraftData>(folder))
    craft_data.push_back(data);
}

const CraftData* CraftData::Get(const std::string& id) {
  for (const CraftData* data : craft_data) {
    if (data->id == id) return data;
  }
  return nullptr;
}

const std::vector<const CraftData*>& CraftData::GetAll() {
  return craft_data;
}

std::vector<const CraftData*> CraftData::GetAllInGroup(const GroupData* group) {
  std::vector<const CraftData*> out;
  for (const CraftData* data : craft_data) {
    if (data->HasGroup(group)) out.push_back(data);
  }
  return out;
}

std::vector<const CraftData*>
CraftData::GetAllCraftableInGroup(const GroupData* group,
                                  const std::function<bool(const std::string& id)>& is_unlocked) {
  std::vector<const CraftData*> out;
  for (const CraftData* data : craft_data) {
    // A craft_quantity of 0 rules a definition out even when it is craftable or unlocked.
    if (data->craft_quantity <= 0 || !data->HasGroup(group)) continue;
    // An empty is_unlocked counts as nothing unlocked; calling an empty std::function would throw.
    if (data->craftable || (is_unlocked && is_unlocked(data->id))) out.push_back(data);
  }
  return out;
}

bool CraftData::HasGroup(const GroupData* group) const {
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// An empty `mgroups` gives false.
bool CraftData::HasGroup(const std::vector<const GroupData*>& mgroups) const {
  return std::any_of(mgroups.begin(), mgroups.end(),
                     [this](const GroupData* group) { return HasGroup(group); });
}

// This and the next three test the object's real type at run time, so no kind field has to be kept
// in step.
const ItemData* CraftData::GetItem() const {
  return dynamic_cast<const ItemData*>(this);
}
const ConstructionData* CraftData::GetConstruction() const {
  return dynamic_cast<const ConstructionData*>(this);
}
const PlantData* CraftData::GetPlant() const {
  return dynamic_cast<const PlantData*>(this);
}
const CharacterData* CraftData::GetCharacter() const {
  return dynamic_cast<const CharacterData*>(this);
}

// Repeated entries become counts: wood, stone, wood gives wood 2 and stone 1, with wood first.
CraftCostData CraftData::GetCraftCost() const {
  CraftCostData cost;
  for (const ItemData* item : craft_items) cost.craft_items.Add(item);
  for (const GroupData* group : craft_fillers) cost.craft_fillers.Add(group);
  for (const CraftData* data : craft_requirements) cost.craft_requirements.Add(data);
  if (craft_near) cost.craft_near = craft_near;
  return cost;
}

} // namespace Furrowkin
