#include "engine/core/clip_player.h"

#include "engine/core/animator.h"

#include <algorithm>
#include <cmath>

namespace engine {

NodePose ClipBlend::Sample(const ClipSet& clips, int node) const {
  const NodePose& rest = clips.nodes[size_t(node)].rest;
  NodePose pose = base >= 0 ? clips.clips[size_t(base)].Sample(node, base_time, rest) : rest;
  if (previous >= 0 && base_weight < 1.0f)
    pose = NodePose::Blend(clips.clips[size_t(previous)].Sample(node, previous_time, rest), pose,
                           base_weight);
  if (shot >= 0 && shot_weight > 0.0f)
    pose =
        NodePose::Blend(pose, clips.clips[size_t(shot)].Sample(node, shot_time, rest), shot_weight);
  return pose;
}

void ClipPlayer::Reset() {
  base_rule_ = previous_rule_ = -1;
  change_time_ = -1e9;
  last_update_ = -1e18;
}

void ClipPlayer::Resolve(const ClipRules& rules, const ClipSet& clips) {
  rules_ = &rules;
  clips_ = &clips;
  base_clips_.clear();
  shot_clips_.clear();
  for (const BaseClipRule& rule : rules.bases) base_clips_.push_back(clips.FindClip(rule.clip));
  for (const OneShotRule& rule : rules.one_shots) shot_clips_.push_back(clips.FindClip(rule.clip));
  Reset();
}

namespace {

// A looping clip's local time.
float Loop(const ClipSet& clips, int clip, double since, float speed) {
  if (clip < 0) return 0.0f;
  float length = clips.clips[size_t(clip)].duration;
  double t = since * speed;
  return length > 0.0f ? static_cast<float>(std::fmod(std::max(t, 0.0), double(length))) : 0.0f;
}

} // namespace

const ClipBlend& ClipPlayer::Update(const Animator& animator, const ClipRules& rules,
                                    const ClipSet& clips, double now) {
  if (&rules != rules_ || &clips != clips_) Resolve(rules, clips);
  if (now == last_update_) return blend_;
  last_update_ = now;
  float speed = animator.speed;

  int chosen = -1;
  for (size_t i = 0; i < rules.bases.size() && chosen < 0; ++i) {
    bool holds = true;
    for (const ClipCondition& c : rules.bases[i].all)
      if (!(animator.GetFloat(c.parameter) > c.above)) {
        holds = false;
        break;
      }
    if (holds) chosen = int(i);
  }
  if (chosen != base_rule_) {
    bool first = base_rule_ < 0;
    previous_rule_ = base_rule_;
    previous_start_ = base_start_;
    base_rule_ = chosen;
    base_start_ = now;
    change_time_ = first ? -1e9 : now;
  }
  blend_ = ClipBlend();
  if (base_rule_ >= 0) {
    blend_.base = base_clips_[size_t(base_rule_)];
    blend_.base_time = Loop(clips, blend_.base, now - base_start_, speed);
  }
  float fade = std::max(rules.fade, 1e-3f);
  blend_.base_weight = std::clamp(static_cast<float>((now - change_time_) / fade), 0.0f, 1.0f);
  if (blend_.base_weight < 1.0f && previous_rule_ >= 0) {
    blend_.previous = base_clips_[size_t(previous_rule_)];
    blend_.previous_time = Loop(clips, blend_.previous, now - previous_start_, speed);
  }

  // The one-shot: a holding one once set, else the latest still playing.
  double best = 1e18;
  for (size_t i = 0; i < rules.one_shots.size(); ++i) {
    int clip = shot_clips_[i];
    if (clip < 0) continue;
    const OneShotRule& rule = rules.one_shots[i];
    double since = animator.TimeSinceTrigger(rule.trigger) * speed;
    float length = clips.clips[size_t(clip)].duration;
    if (since < 0.0 || since > 1e8) continue;
    if (rule.hold) {
      blend_.shot = clip;
      blend_.shot_time = static_cast<float>(std::min(since, double(length)));
      blend_.shot_weight = std::clamp(static_cast<float>(since / rules.shot_fade), 0.0f, 1.0f);
      break;
    }
    if (since < length && since < best) {
      best = since;
      blend_.shot = clip;
      blend_.shot_time = static_cast<float>(since);
      float in = static_cast<float>(since / rules.shot_fade);
      float out = static_cast<float>((length - since) / rules.shot_fade);
      blend_.shot_weight = std::clamp(std::min(in, out), 0.0f, 1.0f);
    }
  }
  return blend_;
}

} // namespace engine
