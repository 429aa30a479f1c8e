#include "game/world/chest_anim.h"

#include "game/core/game_ui.h"
#include "game/world/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

#include <algorithm>
#include <glm/trigonometric.hpp>

namespace Furrowkin {

FK_COMPONENT(ChestAnim)

void ChestAnim::Start() {
  select = gameObject().GetComponentInParent<Selectable>();
  if (engine::GameObject* lid = chest_lid.Get()) start_rot = lid->transform().LocalRotation();
}

glm::quat ChestAnim::OpenRotation(glm::quat closed) {
  return closed * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
}

bool ChestAnim::IsOpen() const {
  GameUI* ui = GameUI::Get();
  Selectable* chest = select.Get();
  return ui && chest && ui->IsStorageShown(chest->GetUID());
}

void ChestAnim::Update() {
  glm::quat goal = IsOpen() ? OpenRotation(start_rot) : start_rot;
  float t = std::clamp(kSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
  for (engine::GameObject* part : {chest_lid.Get(), chest_lid_outline.Get()})
    if (part)
      part->transform().SetLocalRotation(glm::slerp(part->transform().LocalRotation(), goal, t));
}

} // namespace Furrowkin
