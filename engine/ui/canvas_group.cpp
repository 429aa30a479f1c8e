/*
 * Works out the opacity and input state that nested groups give an object. Resolve climbs from the
 * object to gather its enabled groups, then feeds them from the top down through Apply, each
 * result becoming the next group's input.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

namespace engine {

FK_COMPONENT(CanvasGroup)

CanvasGroup::CanvasGroup() {
  // Rectangles cache the groups on their object, so creating or destroying a group has to be
  // reported.
  RectTransform::TouchStructure();
}
CanvasGroup::~CanvasGroup() {
  RectTransform::TouchStructure();
}

float CanvasGroup::EffectiveAlpha() const {
  // Each factor is clamped before multiplying: alpha 2 with animation_alpha 0.5 gives 0.5, not 1.
  return std::clamp(alpha, 0.0f, 1.0f) * std::clamp(animation_alpha, 0.0f, 1.0f);
}

CanvasGroup::State CanvasGroup::Apply(State above) const {
  // Drops only what came from above; this group's own values still apply.
  if (ignore_parent_groups) above = State{};
  above.alpha *= EffectiveAlpha();
  above.interactable = above.interactable && interactable;
  above.blocks_raycasts = above.blocks_raycasts && blocks_raycasts;
  return above;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
  // Collected bottom-up, folded top-down; a group that ignores its parents
  // ends the climb. Objects with a rectangle answer from its cache.
  std::vector<const CanvasGroup*> groups;
  RectTransform* rect = object.GetComponent<RectTransform>();
  std::vector<CanvasGroup*> scanned;
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    if (!rect) scanned = t->gameObject().GetComponents<CanvasGroup>();
    const std::vector<CanvasGroup*>& here = rect ? rect->parts().groups : scanned;
    bool stop = false;
    for (CanvasGroup* g : here) {
      if (!g->IsActiveAndEnabled()) continue;
      groups.push_back(g);
      // The loop goes on after a stop, so other groups on the same object still count.
      stop = stop || g->ignore_parent_groups;
    }
    if (stop) break;
    const Transform* parent = t->Parent();
    // Keeps rect in step with t; when it is null, the next pass scans the components instead.
    rect = rect ? rect->ParentObjectRect()
                : (parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr);
  }
  State state;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Apply(state);
  return state;
}

} // namespace engine
