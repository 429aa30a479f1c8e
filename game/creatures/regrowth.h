#pragma once
// Makes a resource come back. When its object dies or is taken (OnDeath), or
// as soon as it starts (OnCreate), a new object of the same kind is scheduled
// at a random point of valid floor nearby: it appears after `duration` game
// hours with chance `probability`, unless `max` of its kind already stand
// within `range`. The schedule is a regrowth record of the world-state
// record under the scheduling object's identifier (one at most); the game
// controller counts it down, also while another scene is loaded, and hands
// it to SpawnRegrowth once the time is over in its own scene.

#include "engine/core/enum_table.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/physics/layers.h"

#include "engine/core/component.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class Destructible;
class IdData;
class Item;
class RegrowthData;
class SObject;
class UniqueID;

enum class RegrowthType : int32_t {
  OnDeath = 0,   // when the object dies or is taken
  OnCreate = 10, // as soon as the object starts
};
FK_ENUM(RegrowthType, OnDeath, OnCreate)

class Regrowth : public engine::Component {
public:
  // ---- settings ----
  RegrowthType type = RegrowthType::OnDeath;
  const IdData* spawn_data = nullptr; // none: the kind of the object itself
  float range = 10.0f;
  int max = 5; // most objects of the kind within range
  float probability = 0.5f;
  float duration = 48.0f; // game hours
  int valid_floor = 1 << engine::Layers::kFloor;
  bool random_rotation = false;
  bool random_scale = false;

  FK_REFLECT(Regrowth)
  FK_FIELD(type)
  FK_FIELD(spawn_data)
  FK_FIELD(range)
  FK_FIELD(max)
  FK_FIELD(probability)
  FK_FIELD(duration)
  FK_FIELD(valid_floor)
  FK_FIELD(random_rotation)
  FK_FIELD(random_scale)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;

  void CreateRegrowth();
  glm::vec3 FindPosition() const;
  glm::vec3 FindYPosition(glm::vec3 pos) const;
  bool IsPositionValid(glm::vec3 pos) const;

  // Builds a regrowth record and adds it to the world-state record under `uid`.
  static std::shared_ptr<RegrowthData> CreateRegrowthData(const std::string& uid,
                                                          const std::string& id,
                                                          const std::string& scene, glm::vec3 pos,
                                                          glm::quat rot, int layer, float scale,
                                                          float duration, float probability);
  // One attempt at growing the record's object back: its ground must still
  // be there and the probability roll must pass. nullptr when nothing grew.
  static engine::GameObject* SpawnRegrowth(const RegrowthData& data);
  // How many live objects of `kind` stand strictly within `range` of `pos`.
  static int CountKindInRange(const IdData* kind, glm::vec3 pos, float range);

  // ---- run-time state ----
  engine::Handle<UniqueID> unique_id;
  engine::Handle<SObject> sobject;
  engine::Handle<Destructible> destruct;
  engine::Handle<Item> item;
};

} // namespace Furrowkin
