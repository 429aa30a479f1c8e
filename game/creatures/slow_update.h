#pragma once
// What the animal behaviours share at the end of a frame: a slow update
// about twice a second for the thinking that need not run every frame, and
// the walk and run shown on the animator.

#include "engine/core/animator.h"
#include "engine/core/random.h"

namespace Furrowkin {

class SlowUpdateTimer {
public:
  static constexpr float kPeriod = 0.5f;
  // The first round comes up to a second early or late, so that creatures
  // made together do not all think in the same frame.
  void Start() { elapsed_ = engine::Random::Range(-1.0f, 1.0f); }
  // True when a period has passed since the last round; the next round then
  // starts a little early or late.
  bool Tick(float delta) {
    elapsed_ += delta;
    if (elapsed_ <= kPeriod) return false;
    elapsed_ = engine::Random::Range(-0.1f, 0.1f);
    return true;
  }

private:
  float elapsed_ = 0.0f;
};

// The animator's "Move" and "Run" for a creature walking or running.
inline void ShowGait(engine::Animator* anim, bool moving, bool running) {
  if (!anim || !anim->enabled()) return;
  anim->SetBool("Move", moving);
  anim->SetBool("Run", running);
}

} // namespace Furrowkin
