#pragma once
// A creature: livestock, pets, mounts and wild animals. It names the
// creature's template and the item given back when it is picked up.

#include "game/data/craft_data.h"

#include "engine/content/template.h"

#include <string>
#include <string_view>
#include <vector>

namespace Furrowkin {

class ItemData;

class CharacterData : public CraftData {
public:
  const engine::Template* character_prefab = nullptr;
  const ItemData* take_item_data = nullptr; // none: cannot be taken

  static void Load(std::string_view folder);
  // The first creature with this id, or nullptr.
  static const CharacterData* Get(const std::string& character_id);
  static const std::vector<const CharacterData*>& GetAll();

  FK_REFLECT_DERIVED(CharacterData, CraftData)
  FK_FIELD(character_prefab)
  FK_FIELD(take_item_data)
  FK_REFLECT_END

private:
  static std::vector<const CharacterData*> character_data;
};

} // namespace Furrowkin
