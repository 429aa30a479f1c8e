#include "game/player/transparent_behind_fx.h"

#include "game/core/material_tool.h"
#include "game/player/the_camera.h"
#include "game/world/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(TransparentBehindFX)

void TransparentBehindFX::Awake() {
  see_list.Add(this);
  select = gameObject().GetComponent<Selectable>();
  for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    renders.emplace_back(renderer);
    offsets_.push_back(materials.size());
    for (engine::Material* material : renderer->SharedMaterials()) {
      if (!MaterialTool::HasColor(material)) {
        materials.push_back(nullptr);
        materials_transparent.push_back(nullptr);
        continue;
      }
      materials.push_back(material->Clone());
      std::shared_ptr<engine::Material> faded = material->Clone();
      faded->color.a *= opacity;
      MaterialTool::ChangeRenderMode(faded.get(), BlendMode::Fade);
      materials_transparent.push_back(std::move(faded));
    }
  }
}

void TransparentBehindFX::OnDestroy() {
  see_list.Remove(this);
}

bool TransparentBehindFX::IsBetween(glm::vec3 pos, glm::vec3 target, glm::vec3 front,
                                    float distance) {
  glm::vec3 to_object = pos - target;
  float d = glm::length(to_object);
  if (d >= distance) return false;
  if (d < 1e-4f) return true; // standing right on the follow point
  return glm::dot(front, to_object / d) < 0.0f;
}

void TransparentBehindFX::Update() {
  if (Selectable* s = select.Get(); s && !s->IsActive()) return;
  timer += engine::Time::DeltaTime();
  if (timer < refresh_rate) return;
  timer = 0.0f;
  TheCamera* camera = TheCamera::Get();
  if (!camera) return;
  bool wanted =
      IsBetween(transform().Position(), camera->GetTargetPos(), camera->GetFacingFront(), distance);
  if (wanted != transparent_) Apply(wanted);
}

void TransparentBehindFX::Apply(bool transparent) {
  transparent_ = transparent;
  const auto& list = transparent ? materials_transparent : materials;
  for (size_t r = 0; r < renders.size(); ++r) {
    engine::Renderer* renderer = renders[r].Get();
    if (!renderer) continue;
    size_t at = offsets_[r];
    for (size_t slot = 0; slot < renderer->MaterialCount(); ++slot, ++at) {
      if (at >= list.size() || !list[at]) continue;
      if (renderer->GetSharedMaterial(slot) != list[at].get())
        renderer->SetSharedMaterial(slot, list[at]);
    }
  }
}

} // namespace Furrowkin
