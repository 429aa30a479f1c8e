#pragma once
// A sprinkler: every dry plant and soil tile within its range is watered by
// it (they ask, in their half-second update).

#include "engine/core/component.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class Sprinkler : public engine::Component {
public:
  // ---- settings ----
  float range = 1.0f; // waters what stands strictly closer than this

  FK_REFLECT(Sprinkler)
  FK_FIELD(range)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  // The nearest sprinkler whose own range reaches `pos`, or nullptr.
  static Sprinkler* GetNearestInRange(glm::vec3 pos);
  static const std::vector<Sprinkler*>& GetAll() { return sprinkler_list.All(); }

private:
  static inline engine::InstanceList<Sprinkler> sprinkler_list;
};

} // namespace Furrowkin
