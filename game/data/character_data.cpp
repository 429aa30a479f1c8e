/*
 * Holds one shared list of creature assets, which Load() fills from a folder and Get() searches in
 * order by id. Before Load() the list is empty and Get() returns nullptr.
 */
#include "game/data/character_data.h"

#include "game/data/item_data.h"

#include "engine/content/asset_database.h"
#include "engine/content/template.h"
#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(CharacterData)

std::vector<const CharacterData*> CharacterData::character_data;

void CharacterData::Load(std::string_view folder) {
  // Clearing first lets a repeated Load() replace the list instead of doubling its entries.
  character_data.clear();
  for (CharacterData* data : engine::AssetDatabase::GetAll<CharacterData>(folder))
    character_data.push_back(data);
}

const CharacterData* CharacterData::Get(const std::string& character_id) {
  for (const CharacterData* data : character_data) {
    if (data->id == character_id) return data;
  }
  return nullptr;
}

const std::vector<const CharacterData*>& CharacterData::GetAll() {
  return character_data;
}

} // namespace Furrowkin
