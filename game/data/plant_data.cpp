/*
 * Fills a static list of plants from a folder, which Load must do before Get or GetAll can return
 * one, and picks the template for a growth stage.
 */
#include "game/data/plant_data.h"

#include "game/data/item_data.h"

#include "engine/content/asset_database.h"
#include "engine/content/template.h"
#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(PlantData)

std::vector<const PlantData*> PlantData::plant_data;

void PlantData::Load(std::string_view folder) {
  plant_data.clear();
  for (PlantData* data : engine::AssetDatabase::GetAll<PlantData>(folder))
    plant_data.push_back(data);
}

const PlantData* PlantData::Get(const std::string& id) {
  for (const PlantData* data : plant_data) {
    if (data->id == id) return data;
  }
  return nullptr;
}

const std::vector<const PlantData*>& PlantData::GetAll() {
  return plant_data;
}

const engine::Template* PlantData::GetStagePrefab(int stage) const {
  // With three stage templates, stages 0 to 2 pick from the list, while -1 and 3 get
  // `plant_prefab`.
  if (stage >= 0 && static_cast<size_t>(stage) < growth_stage_prefabs.size())
    return growth_stage_prefabs[static_cast<size_t>(stage)];
  return plant_prefab;
}

} // namespace Furrowkin
