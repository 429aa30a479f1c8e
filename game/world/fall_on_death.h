#pragma once
// A tree that topples when its hit points run out: from the moment its
// Destructible dies until it is removed (the Destructible's destroy delay),
// the object tips over about its base, away from the player (the centre of
// the view).

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Furrowkin {

class FallOnDeath : public engine::Component {
public:
  float fall_time = 0.8f;   // seconds to lie down
  float fall_angle = 85.0f; // degrees from upright

  FK_REFLECT(FallOnDeath)
  FK_FIELD(fall_time)
  FK_FIELD(fall_angle)
  FK_REFLECT_END

  void Start() override;
  void Update() override;

  // Starts the fall (the death of the Destructible beside it calls it).
  void Fall();
  bool IsFalling() const { return falling; }

  bool falling = false;
  float timer = 0.0f;
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  glm::quat start_rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Furrowkin
