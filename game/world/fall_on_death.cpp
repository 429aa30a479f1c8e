#include "game/world/fall_on_death.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/camera_focus.h"
#include "game/world/destructible.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <optional>

namespace Furrowkin {

FK_COMPONENT(FallOnDeath)

void FallOnDeath::Start() {
  if (Destructible* destruct = gameObject().GetComponent<Destructible>())
    destruct->onDeath.AddListener(this, [this] { Fall(); });
  SleepUpdate();
}

void FallOnDeath::Fall() {
  if (falling) return;
  falling = true;
  timer = 0.0f;
  start_rotation = transform().Rotation();
  glm::vec3 pos = transform().Position();
  glm::vec3 away(0.0f, 0.0f, 1.0f);
  // The player stands where the view is centred.
  if (std::optional<glm::vec3> focus = CameraFocus::TargetPos()) {
    glm::vec3 d = pos - *focus;
    d.y = 0.0f;
    if (glm::length(d) > 0.01f) away = glm::normalize(d);
  }
  // Tipping toward `away` turns about the horizontal axis across it.
  axis = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), away));
  WakeUpdate();
}

void FallOnDeath::Update() {
  if (!falling) {
    SleepUpdate();
    return;
  }
  timer += engine::Time::DeltaTime();
  float u = std::clamp(timer / std::max(fall_time, 0.01f), 0.0f, 1.0f);
  float eased = u * u; // slow at first, then faster, as a tree goes
  glm::quat tip = glm::angleAxis(glm::radians(fall_angle) * eased, axis);
  transform().SetRotation(tip * start_rotation);
}

} // namespace Furrowkin
