#pragma once
// A construction: something built into the world and kept in the save
// (tilled soil, a chest, a fire pit). It names the template created when it
// is built or restored, the item it gives back when taken, and how it wears.

#include "game/data/craft_data.h"
#include "game/data/data_enums.h"

#include "engine/content/template.h"

#include <string>
#include <string_view>
#include <vector>

namespace Furrowkin {

class ItemData;

class ConstructionData : public CraftData {
public:
  const engine::Template* construction_prefab = nullptr;
  const ItemData* take_item_data = nullptr; // given back by the take action; none: cannot be taken
  DurabilityType durability_type = DurabilityType::None; // UsageTime and Spoilage wear it hourly
  float durability = 0.0f; // game hours; destroyed when the saved durability reaches 0

  static void Load(std::string_view folder);
  // The first construction with this id, or nullptr.
  static const ConstructionData* Get(const std::string& construction_id);
  static const std::vector<const ConstructionData*>& GetAll();

  bool HasDurability() const;

  FK_REFLECT_DERIVED(ConstructionData, CraftData)
  FK_FIELD(construction_prefab)
  FK_FIELD(take_item_data)
  FK_FIELD(durability_type)
  FK_FIELD(durability)
  FK_REFLECT_END

private:
  static std::vector<const ConstructionData*> construction_data;
};

} // namespace Furrowkin
