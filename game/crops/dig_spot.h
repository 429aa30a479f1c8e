#pragma once
// A buried spot (a mound, a treasure mark): digging it with a shovel, or a
// pet's digging, kills its hit points, which drop its loot.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class Destructible;

class DigSpot : public engine::Component {
public:
  FK_REFLECT(DigSpot)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<engine::Component> destruct; // its Destructible

  void Awake() override;
  void OnDestroy() override;

  void Dig();

  // The nearest spot strictly closer than `range`.
  static DigSpot* GetNearest(glm::vec3 pos, float range);
  static const std::vector<DigSpot*>& GetAll() { return dig_list.All(); }

private:
  static inline engine::InstanceList<DigSpot> dig_list;
};

} // namespace Furrowkin
