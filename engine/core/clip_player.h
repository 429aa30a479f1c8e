#pragma once
// Plays a figure's clips from its Animator's named parameters: a looping
// base clip chosen by the first rule whose conditions hold (idle, walk,
// run, swim ...), cross-faded when the choice changes, and one-shot clips
// started by triggers (attack, take, eat ...) laid over it, fading in and
// back out to the base clip; a one-shot that holds (death) stays on its
// last frame until the Animator is rebound.

#include "engine/core/anim_clip.h"

#include <string>
#include <vector>

namespace engine {

class Animator;

struct ClipCondition {
  std::string parameter;
  float above = 0.5f; // holds when the parameter's value is above this (bools: set)
};

struct BaseClipRule {
  std::string clip;
  std::vector<ClipCondition> all; // every one must hold; none: always
};

struct OneShotRule {
  std::string trigger;
  std::string clip;
  bool hold = false; // stays on its last frame (death)
};

struct ClipRules {
  std::vector<BaseClipRule> bases; // the first that holds is played
  std::vector<OneShotRule> one_shots;
  float fade = 0.25f;     // seconds of a base clip's cross-fade
  float shot_fade = 0.1f; // seconds a one-shot fades in and out
};

// What to draw at one moment: up to two base clips and one one-shot, with
// their local times and weights (clip indices into the ClipSet, -1: none).
struct ClipBlend {
  int base = -1;
  float base_time = 0.0f;
  int previous = -1; // the base clip fading out
  float previous_time = 0.0f;
  float base_weight = 1.0f; // of `base` against `previous`
  int shot = -1;
  float shot_time = 0.0f;
  float shot_weight = 0.0f; // of the one-shot over the base blend

  // Node `node`'s blended pose.
  NodePose Sample(const ClipSet& clips, int node) const;
};

class ClipPlayer {
public:
  // The blend at `now` (seconds, the clock of Animator triggers). Worked out
  // once per moment: the parts of one figure share it.
  const ClipBlend& Update(const Animator& animator, const ClipRules& rules, const ClipSet& clips,
                          double now);
  // Forgets what played (the Animator was rebound).
  void Reset();

private:
  void Resolve(const ClipRules& rules, const ClipSet& clips);

  const ClipRules* rules_ = nullptr;
  const ClipSet* clips_ = nullptr;
  std::vector<int> base_clips_, shot_clips_; // rule -> clip index
  double last_update_ = -1e18;
  int base_rule_ = -1, previous_rule_ = -1;
  double base_start_ = 0.0, previous_start_ = 0.0, change_time_ = -1e9;
  ClipBlend blend_;
};

} // namespace engine
