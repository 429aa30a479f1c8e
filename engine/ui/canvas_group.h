#pragma once
// Opacity and input switches for a whole subtree of UI. Groups combine down
// the hierarchy: alphas multiply, and a subtree is interactable and blocks
// ray casts only when every group above it says so, up to a group that
// ignores its parents. A panel fades by changing its group's alpha.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
  float alpha = 1.0f;
  // Buttons below it react to presses.
  bool interactable = true;
  // Elements below it are found by UI ray casts (and so take pointer events).
  bool blocks_raycasts = true;
  bool ignore_parent_groups = false;

  FK_REFLECT(CanvasGroup)
  FK_FIELD(alpha)
  FK_FIELD(interactable)
  FK_FIELD(blocks_raycasts)
  FK_FIELD(ignore_parent_groups)
  FK_REFLECT_END

  CanvasGroup();
  ~CanvasGroup() override;

  // A second opacity that multiplies `alpha`, for animations (UITween), so
  // that a fade written by game code and an animated one never fight.
  float animation_alpha = 1.0f;

  float EffectiveAlpha() const;

  // What the groups on `object` and above it add up to.
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;
  };
  static State Resolve(const GameObject& object);
  // Folds this group into the state of the groups above it.
  State Apply(State above) const;
};

} // namespace engine
