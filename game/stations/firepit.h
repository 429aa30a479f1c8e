#pragma once
// A fire pit: it burns `fuel_per_hour` fuel per game hour while fuel
// remains, shows its flames and carries `fire_group` only while burning (so
// recipes that need a fire nearby work only then). Fuel is added with fuel
// items (the add-fuel action). The fuel left is kept under the object's
// identifier + "_fire", with the game time it was last counted
// (+ "_fire_time"), so a fire left burning has burnt down by as much as the
// game time that passed while the player was away.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "game/data/group_data.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class Buildable;
class Construction;
class GroupData;
class Selectable;
class UniqueID;

class Firepit : public engine::Component {
public:
  // ---- settings ----
  const GroupData* fire_group = nullptr;         // carried while burning
  engine::Handle<engine::GameObject> fire_fx;    // shown while burning
  engine::Handle<engine::GameObject> fuel_model; // shown while fuel remains
  float start_fuel = 10.0f;
  float max_fuel = 50.0f; // a reference for displays; fuel is not capped by it
  float fuel_per_hour = 1.0f;
  float wood_add_fuel = 2.0f; // per fuel item

  FK_REFLECT(Firepit)
  FK_FIELD(fire_group)
  FK_FIELD(fire_fx)
  FK_FIELD(fuel_model)
  FK_FIELD(start_fuel)
  FK_FIELD(max_fuel)
  FK_FIELD(fuel_per_hour)
  FK_FIELD(wood_add_fuel)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<Selectable> select;
  engine::Handle<Construction> construction;
  engine::Handle<Buildable> buildable;
  engine::Handle<UniqueID> unique_id;
  bool is_on = false;
  float fuel = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void AddFuel(float value);
  bool IsOn() const { return is_on; }
  std::string GetFireUID() const;
  std::string GetFireTimeUID() const;

  static Firepit* GetNearest(glm::vec3 pos, float range);
  static const std::vector<Firepit*>& GetAll() { return firepit_list.All(); }

private:
  void OnBuild();
  void StoreFuel();
  void ShowState();
  bool IsGhost() const;
  static inline engine::InstanceList<Firepit> firepit_list;
};

} // namespace Furrowkin
