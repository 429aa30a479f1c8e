#pragma once
// Anything that can be crafted or placed: items, constructions, plants and
// creatures all derive from CraftData. It holds the display fields, the
// groups, and the recipe (ingredients, fillers, requirements, the station
// that must be near) with its duration and experience.
//
// The class-wide catalogue `craft_data` lists every CraftData of every kind
// in load order; the data registry refills it when a scene starts.

#include "game/data/craft_cost_data.h"
#include "game/data/group_data.h"
#include "game/data/id_data.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Furrowkin {

class ItemData;
class ConstructionData;
class PlantData;
class CharacterData;

class CraftData : public IdData {
public:
  // ---- display ----
  std::string title;
  std::string icon; // picture path under content/
  std::string desc;
  std::vector<const GroupData*> groups;

  // ---- recipe ----
  bool craftable = false;                      // craftable from the start; otherwise once unlocked
  int craft_quantity = 1;                      // produced by one craft; 0: never craftable
  float craft_duration = 0.0f;                 // seconds
  int craft_sort_order = 0;                    // lower first, then by title
  const GroupData* craft_near = nullptr;       // must be near or equipped to craft
  std::vector<const ItemData*> craft_items;    // one entry per unit
  std::vector<const GroupData*> craft_fillers; // any item of the group, one entry per unit
  std::vector<const CraftData*> craft_requirements; // must already be owned, one entry per unit
  int craft_xp = 0;
  std::string craft_xp_type; // the level track that receives craft_xp
  std::string craft_sound;   // sound path under content/

  // ---- catalogue ----

  // Empties the catalogue and adds every CraftData under `folder` of the
  // content (items, constructions, plants and creatures alike).
  static void Load(std::string_view folder);
  // The first definition with this id, or nullptr.
  static const CraftData* Get(const std::string& id);
  static const std::vector<const CraftData*>& GetAll();
  static std::vector<const CraftData*> GetAllInGroup(const GroupData* group);
  // Definitions of the group that can be crafted now: craft_quantity above
  // 0, and craftable or unlocked (`is_unlocked(id)`, the player record's
  // unlocked ids). Catalogue order.
  static std::vector<const CraftData*>
  GetAllCraftableInGroup(const GroupData* group,
                         const std::function<bool(const std::string& id)>& is_unlocked);

  // ---- groups and kinds ----

  bool HasGroup(const GroupData* group) const;
  // Any of `mgroups` is one of ours.
  bool HasGroup(const std::vector<const GroupData*>& mgroups) const;

  // This definition as that kind, or nullptr when it is of another kind.
  const ItemData* GetItem() const;
  const ConstructionData* GetConstruction() const;
  const PlantData* GetPlant() const;
  const CharacterData* GetCharacter() const;

  CraftCostData GetCraftCost() const;

  FK_REFLECT_DERIVED(CraftData, IdData)
  FK_FIELD(title)
  FK_FIELD(icon)
  FK_FIELD(desc)
  FK_FIELD(groups)
  FK_FIELD(craftable)
  FK_FIELD(craft_quantity)
  FK_FIELD(craft_duration)
  FK_FIELD(craft_sort_order)
  FK_FIELD(craft_near)
  FK_FIELD(craft_items)
  FK_FIELD(craft_fillers)
  FK_FIELD(craft_requirements)
  FK_FIELD(craft_xp)
  FK_FIELD(craft_xp_type)
  FK_FIELD(craft_sound)
  FK_REFLECT_END

private:
  static std::vector<const CraftData*> craft_data;
};

} // namespace Furrowkin
