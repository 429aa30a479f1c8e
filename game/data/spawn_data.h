#pragma once
// Something spawners and regrowth create in the world (a tree, a rock, a
// wild animal), named by id so the save can re-create it.

#include "game/data/id_data.h"

#include "engine/content/template.h"

#include <string>
#include <string_view>
#include <vector>

namespace Furrowkin {

class SpawnData : public IdData {
public:
  const engine::Template* prefab = nullptr;

  static void Load(std::string_view folder);
  // The first spawn kind with this id, or nullptr.
  static const SpawnData* Get(const std::string& id);
  static const std::vector<const SpawnData*>& GetAll();

  FK_REFLECT_DERIVED(SpawnData, IdData)
  FK_FIELD(prefab)
  FK_REFLECT_END

private:
  static std::vector<const SpawnData*> spawn_data;
};

} // namespace Furrowkin
