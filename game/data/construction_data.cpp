/*
 * Keeps a class-wide list of borrowed ConstructionData pointers, refilled from the asset database
 * by Load and searched by the look-ups, which find nothing until Load has run.
 */
#include "game/data/construction_data.h"

#include "game/data/item_data.h"

#include "engine/content/asset_database.h"
#include "engine/content/template.h"
#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(ConstructionData)

std::vector<const ConstructionData*> ConstructionData::construction_data;

void ConstructionData::Load(std::string_view folder) {
  // Clearing first keeps a second Load from listing everything twice.
  construction_data.clear();
  for (ConstructionData* data : engine::AssetDatabase::GetAll<ConstructionData>(folder))
    construction_data.push_back(data);
}

const ConstructionData* ConstructionData::Get(const std::string& construction_id) {
  for (const ConstructionData* data : construction_data) {
    if (data->id == construction_id) return data;
  }
  return nullptr;
}

const std::vector<const ConstructionData*>& ConstructionData::GetAll() {
  return construction_data;
}

// A durability_type alone is not enough: with 0.05 game hours this is false.
bool ConstructionData::HasDurability() const {
  return durability_type != DurabilityType::None && durability >= 0.1f;
}

} // namespace Furrowkin
