#pragma once
// Something the player built into the world (tilled soil, a fence, a chest),
// or one placed in the scene by its author. A built one is a record in the
// world-state record's `built_constructions`, made when its build finishes
// and removed when it goes; the controller re-creates it from there each
// time its scene starts. Every removal counts as a kill of its definition
// for every player.

#include "game/data/construction_data.h"
#include "game/world/craftable.h"

#include "engine/core/instance_list.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Furrowkin {

class BuiltConstructionData;
class IdData;
class UniqueID;
class Zone;

class Construction : public Craftable {
public:
  // ---- settings ----
  const ConstructionData* data = nullptr;

  FK_REFLECT_DERIVED(Construction, Craftable)
  FK_FIELD(data)
  FK_REFLECT_END

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  const CraftData* GetCraftData() const override { return data; }

  // ---- making ----
  // Built at once (and recorded); none when the definition has no template.
  static Construction* Create(const ConstructionData* data, glm::vec3 pos);
  static Construction* Create(const ConstructionData* data, glm::vec3 pos, glm::quat rot);
  // A placement ghost that follows the player's pointer until its build
  // finishes (only then is it recorded).
  static Construction* CreateBuildMode(const ConstructionData* data, glm::vec3 pos);
  // Re-creates the recorded construction `uid` under `parent` when it belongs
  // to the current scene.
  static Construction* Spawn(const std::string& uid, engine::Transform* parent);

  void Kill();
  bool IsBuilt() const;
  bool IsDead() const;
  std::string GetUID() const;
  bool HasUID() const;
  bool HasGroup(const GroupData* group) const;
  std::shared_ptr<BuiltConstructionData> SaveData() const;

  // ---- class-wide (built ones only) ----
  static Construction* GetNearest(glm::vec3 pos, float range);
  static int CountInRange(glm::vec3 pos, float range);
  static int CountInRange(const IdData* data, glm::vec3 pos, float range);
  static int CountInRegion(const IdData* data, const Zone* zone);
  static std::vector<Construction*> GetAllOf(const IdData* data);
  static Construction* GetByUID(const std::string& uid);
  static const std::vector<Construction*>& GetAll() { return construct_list.All(); }

  // ---- run-time state ----
  bool was_spawned = false; // made at run time, not placed by the scene's author
  engine::Handle<UniqueID> unique_id;

private:
  void OnBuild();
  void OnDeath();

  bool death_counted_ = false;
  static inline engine::InstanceList<Construction> construct_list;
};

} // namespace Furrowkin
