#pragma once
// A plant: a crop or a tree that grows through stages, each with its own
// template (seedling, growing, ripe). How fast it grows and what it yields
// are settings of the plant's template.

#include "game/data/craft_data.h"

#include "engine/content/template.h"

#include <string>
#include <string_view>
#include <vector>

namespace Furrowkin {

class PlantData : public CraftData {
public:
  const engine::Template* plant_prefab = nullptr;            // used when no stage template applies
  std::vector<const engine::Template*> growth_stage_prefabs; // first stage first

  static void Load(std::string_view folder);
  // The first plant with this id, or nullptr.
  static const PlantData* Get(const std::string& id);
  static const std::vector<const PlantData*>& GetAll();

  // The template of growth stage `stage`, or `plant_prefab` outside the stages.
  const engine::Template* GetStagePrefab(int stage) const;

  FK_REFLECT_DERIVED(PlantData, CraftData)
  FK_FIELD(plant_prefab)
  FK_FIELD(growth_stage_prefabs)
  FK_REFLECT_END

private:
  static std::vector<const PlantData*> plant_data;
};

} // namespace Furrowkin
