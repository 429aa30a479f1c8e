/*
 * Fills a static list of spawn definitions from a folder and finds them by id in list order. Until
 * Load has run, Get returns nullptr for every id; a second Load replaces the list.
 */
#include "game/data/spawn_data.h"

#include "engine/content/asset_database.h"
#include "engine/content/template.h"
#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(SpawnData)

std::vector<const SpawnData*> SpawnData::spawn_data;

void SpawnData::Load(std::string_view folder) {
  spawn_data.clear();
  for (SpawnData* data : engine::AssetDatabase::GetAll<SpawnData>(folder))
    spawn_data.push_back(data);
}

const SpawnData* SpawnData::Get(const std::string& id) {
  for (const SpawnData* data : spawn_data) {
    if (data->id == id) return data;
  }
  return nullptr;
}

const std::vector<const SpawnData*>& SpawnData::GetAll() {
  return spawn_data;
}

} // namespace Furrowkin
