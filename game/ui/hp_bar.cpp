#include "game/ui/hp_bar.h"

#include "game/player/the_camera.h"
#include "game/world/destructible.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(HPBar)

void HPBar::Start() {
  // A bar made by a destructible object shows that object.
  if (!target.Get())
    target = engine::Handle<Destructible>(gameObject().GetComponentInParent<Destructible>());
  canvas_group = gameObject().GetComponentInChildren<engine::CanvasGroup>(true);
  if (engine::UIImage* f = fill.Get()) f->SetFillAmount(1.0f);
  if (engine::CanvasGroup* group = canvas_group.Get()) group->alpha = 0.0f;
}

void HPBar::Update() {
  if (TheCamera* camera = TheCamera::Get()) {
    glm::vec3 forward = camera->transform().Forward();
    if (glm::length(forward) > 0.0001f) transform().LookAt(transform().Position() + forward);
  }
  Destructible* d = target.Get();
  if (!d || d->IsDead()) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  int max_hp = d->GetMaxHP();
  // With 30 of 40 hit points the fill is 0.75. A maximum of 0 counts as full, which hides the bar.
  float amount = max_hp > 0 ? static_cast<float>(d->hp) / static_cast<float>(max_hp) : 1.0f;
  if (engine::UIImage* f = fill.Get()) f->SetFillAmount(amount);
  if (engine::CanvasGroup* group = canvas_group.Get())
    group->alpha = amount >= 0.999f ? 0.0f : 1.0f;
}

} // namespace Furrowkin
