#pragma once
// The common base of world objects made from a data asset: Craftable
// (constructions, dropped items, plants, creatures) and Spawnable. It answers
// class-wide questions by data asset: how many objects of it are near a point
// or inside a zone, and which they are. Only the kinds of data that make such
// objects count (spawn, creature, construction, plant and item data); any
// other asset, or none, gives 0 or an empty list. Only placed, live objects
// count: not the placement ghost that follows the pointer, not one that died
// or is being destroyed.
//
// Subclasses that override Awake or OnDestroy call these first.

#include "engine/core/component.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class IdData;
class SData;
class Zone;

class SObject : public engine::Component {
public:
  FK_REFLECT(SObject)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  // The data asset this object was made from: a Spawnable's data, a
  // Craftable's GetData(); nullptr here.
  virtual const IdData* GetData() const { return nullptr; }
  // Stands in the world: not a placement ghost, not dead, not being destroyed.
  bool IsPlaced() const;

  // ---- counts and look-ups by data asset ----
  // Live objects of `data` strictly closer than `range` to `pos`.
  static int CountInRange(const IdData* data, glm::vec3 pos, float range);
  static int CountSceneObjects(const IdData* data);
  static int CountSceneObjects(const IdData* data, glm::vec3 pos, float radius);
  static int CountObjectInRadius(const IdData* data, glm::vec3 pos, float radius);
  // Live objects of `data` inside the zone's box.
  static int CountInRegion(const IdData* data, const Zone* zone);
  static std::vector<SObject*> GetAllOf(const IdData* data);
  static std::vector<SObject*> GetAllObjectsOf(const IdData* data) { return GetAllOf(data); }

  // Makes a world object from any kind of data: a crafted thing, a spawned
  // object, or a loot drop by its chance. nullptr for none, or when the loot
  // roll fails.
  static engine::GameObject* Create(const SData* data, glm::vec3 pos);

private:
  // Spawn, creature, construction, plant or item data.
  static bool IsCountedKind(const IdData* data);

  // Every live world object made from data, in creation order.
  static inline engine::InstanceList<SObject> sobject_list;
};

} // namespace Furrowkin
