#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

#include <algorithm>
#include <vector>

namespace engine {

FK_COMPONENT(CanvasGroup)

float CanvasGroup::EffectiveAlpha() const {
  return std::clamp(alpha, 0.0f, 1.0f) * std::clamp(animation_alpha, 0.0f, 1.0f);
}

CanvasGroup::State CanvasGroup::Apply(State above) const {
  if (ignore_parent_groups) above = State{};
  above.alpha *= EffectiveAlpha();
  above.interactable = above.interactable && interactable;
  above.blocks_raycasts = above.blocks_raycasts && blocks_raycasts;
  return above;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
  // Collected bottom-up, folded top-down; a group that ignores its parents
  // ends the climb.
  std::vector<const CanvasGroup*> groups;
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->IsActiveAndEnabled()) continue;
      groups.push_back(g);
      stop = stop || g->ignore_parent_groups;
    }
    if (stop) break;
  }
  State state;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Apply(state);
  return state;
}

} // namespace engine
