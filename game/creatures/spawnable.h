#pragma once
// A simple persistent world object made from a spawn kind (a tree, a rock,
// a berry bush): created at run time by regrowth or a spawner it gets a
// spawned-object record (kind, scene, pose, scale) and is re-created from it
// when its scene starts. Its hit points' death deletes the record.

#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "game/world/s_object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Furrowkin {

class SpawnData;
class UniqueID;
class Zone;

class Spawnable : public SObject {
public:
  // ---- settings ----
  const SpawnData* data = nullptr;

  FK_REFLECT_DERIVED(Spawnable, SObject)
  FK_FIELD(data)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  const IdData* GetData() const override;
  std::string GetUID() const;

  // ---- class-wide ----
  static Spawnable* GetByUID(const std::string& uid);
  static const std::vector<Spawnable*>& GetAll() { return spawnable_list.All(); }
  static std::vector<Spawnable*> GetAllOf(const SpawnData* data);
  static int CountInRange(const SpawnData* data, glm::vec3 pos, float range);
  static int CountInRegion(const SpawnData* data, const Zone* zone);

  // ---- making them ----
  // Re-creates the object recorded under `uid` when it belongs to the
  // current scene; nullptr otherwise (the object made, which may carry no
  // Spawnable of its own, e.g. a wild animal).
  static engine::GameObject* Spawn(const std::string& uid, engine::Transform* parent);
  // Recorded at once, facing back along z, at scale 1.
  static engine::GameObject* Create(const SpawnData* data, glm::vec3 pos);
  static engine::GameObject* Create(const SpawnData* data, glm::vec3 pos, glm::quat rot,
                                    float scale);

  // ---- run-time state ----
  engine::Handle<UniqueID> unique_id;

private:
  static inline engine::InstanceList<Spawnable> spawnable_list;
};

} // namespace Furrowkin
