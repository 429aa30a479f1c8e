#pragma once
// Bait laid out by the player: wild animals within its range wander toward
// it, a little closer with every move. It needs nothing but its place, so the
// animals find it among the world objects.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class Selectable;

class Lure : public engine::Component {
public:
  // ---- settings ----
  float range = 10.0f; // animals nearer than this are drawn

  FK_REFLECT(Lure)
  FK_FIELD(range)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  // Removes the lure through its selectable (or the object without one).
  void Kill();

  // The nearest lure (searching from 999) that `pos` is within the range of.
  static Lure* GetNearestInRange(glm::vec3 pos);
  // Strictly nearer than `range`, ties to the earlier lure.
  static Lure* GetNearest(glm::vec3 pos, float range);
  static const std::vector<Lure*>& GetAll() { return lure_list.All(); }

  engine::Handle<Selectable> selectable;

private:
  static inline engine::InstanceList<Lure> lure_list;
};

} // namespace Furrowkin
