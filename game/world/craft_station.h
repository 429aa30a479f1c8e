#pragma once
// A crafting station (a workbench, a cooking fire): the recipe categories
// it offers to a player standing within its range. Using it opens the
// player's crafting panel, through the class's `onOpen` event which the
// panel listens to. It sits with the world objects because the player's own
// crafting asks for the nearest one.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "game/data/group_data.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class Buildable;
class GroupData;
class PlayerCharacter;
class Selectable;

class CraftStation : public engine::Component {
public:
  // ---- settings ----
  std::vector<const GroupData*> craft_groups; // recipe categories offered here
  float range = 3.0f;                         // a player strictly nearer gets them

  FK_REFLECT(CraftStation)
  FK_FIELD(craft_groups)
  FK_FIELD(range)
  FK_REFLECT_END

  // ---- events ----
  // A player used a station: the crafting panel of that player opens.
  static inline engine::Event<CraftStation*, PlayerCharacter*> onOpen;

  // ---- run-time state ----
  engine::Handle<Selectable> select;
  engine::Handle<Buildable> buildable;

  void Awake() override;
  void OnDestroy() override;

  bool HasCrafting() const { return !craft_groups.empty(); }
  // A placement ghost offers nothing until it is built.
  bool IsGhost() const;
  void OnUse(PlayerCharacter* player);

  // Among built stations, the nearest to `pos` whose distance is below its
  // own range, or nullptr.
  static CraftStation* GetNearestInRange(glm::vec3 pos);
  static const std::vector<CraftStation*>& GetAll() { return station_list.All(); }

private:
  static inline engine::InstanceList<CraftStation> station_list;
};

} // namespace Furrowkin
