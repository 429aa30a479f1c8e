/*
 * Animates scale, opacity or position from an Animator parameter read each LateUpdate. Progress
 * between 0 and 1 is derived from the trigger's age or stepped toward the flag, eased into a blend
 * factor, and applied as a value between `from` and `to`. Start must run first, since it records
 * the base scale that later values multiply.
 */
#include "engine/ui/ui_tween.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

FK_COMPONENT(UITween)

namespace {
constexpr float kPi = 3.14159265358979323846f;
// Animator::TimeSinceTrigger reads about 1e9 for a trigger never set (or
// rebound): anything this old counts as never.
constexpr double kNever = 1e8;
} // namespace

// Input is clamped, but output may pass 1: OutBack at 0.5 gives about 1.09, while OutQuad gives
// 0.75.
float UITween::Ease(UITweenEase ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
  case UITweenEase::OutQuad:
    return 1.0f - (1.0f - t) * (1.0f - t);
  case UITweenEase::OutBack: {
    constexpr float c = 1.70158f;
    float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
  }
  case UITweenEase::InOutSine:
    return 0.5f - 0.5f * std::cos(kPi * t);
  case UITweenEase::Linear:
  default:
    return t;
  }
}

Animator* UITween::FindAnimator() const {
  return gameObject().GetComponent<Animator>();
}

float UITween::Target(const Animator& animator) const {
  return animator.GetBool(parameter) ? 1.0f : 0.0f;
}

void UITween::Start() {
  // Recorded once, so that scaling starts from the same base each frame instead of compounding.
  base_scale_ = transform().LocalScale();
  if (property == UITweenProperty::Alpha && !gameObject().GetComponent<CanvasGroup>())
    gameObject().AddComponent<CanvasGroup>();
  // A flag starts where it stands, without playing.
  if (Animator* animator = FindAnimator(); animator && !on_trigger) progress_ = Target(*animator);
  started_ = true;
  // Applies the first pose at once, so the element does not wait for the next LateUpdate to take
  // it.
  LateUpdate();
}

void UITween::LateUpdate() {
  if (!started_) return;
  Animator* animator = FindAnimator();
  if (!animator) return;
  // Keeps the divisions below finite when the duration is zero or negative.
  float length = std::max(duration, 1e-4f);
  float shape = 0.0f;
  if (on_trigger) {
    double since = animator->TimeSinceTrigger(parameter);
    if (since >= kNever || since < 0.0) {
      progress_ = 0.0f;
    } else {
      // With a 0.3 s duration, 0.15 s after the trigger is progress 0.5.
      progress_ = std::clamp(static_cast<float>(since) / length, 0.0f, 1.0f);
    }
    // A pop goes out and back along half a sine; a closing eases and stays.
    shape = ping_pong ? std::sin(kPi * Ease(ease, progress_)) : Ease(ease, progress_);
    // The float sine of pi is not exactly zero, so the end of a pop is pinned to `from`.
    if (ping_pong && progress_ >= 1.0f) shape = 0.0f;
  } else {
    float target = Target(*animator);
    float step = Time::UnscaledDeltaTime() / length;
    // The min and max stop the step at the target, so a long frame cannot overshoot it.
    progress_ = target > progress_ ? std::min(target, progress_ + step)
                                   : std::max(target, progress_ - step);
    shape = Ease(ease, progress_);
  }
  Apply(from + (to - from) * shape);
}

void UITween::OnDisable() {
  // Before Start the base scale is not yet known, and applying one would overwrite the authored
  // scale.
  if (!started_) return;
  // Leave the element as it was authored.
  switch (property) {
  case UITweenProperty::Scale:
    Apply(glm::vec2(1.0f));
    break;
  case UITweenProperty::Alpha:
    Apply(glm::vec2(1.0f));
    break;
  case UITweenProperty::Position:
    Apply(glm::vec2(0.0f));
    break;
  }
}

void UITween::Apply(glm::vec2 value) {
  value_ = value;
  switch (property) {
  case UITweenProperty::Scale:
    transform().SetLocalScale(
        glm::vec3(base_scale_.x * value.x, base_scale_.y * value.y, base_scale_.z));
    break;
  case UITweenProperty::Alpha:
    if (auto* group = gameObject().GetComponent<CanvasGroup>())
      group->animation_alpha = std::clamp(value.x, 0.0f, 1.0f);
    break;
  case UITweenProperty::Position:
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
      // Adds just the change since the last offset: going from 10 to 15 moves the element by 5.
      // Movement by other code survives, and applying zero takes the whole offset back.
      rect->anchored_position += value - applied_offset_;
      applied_offset_ = value;
      rect->ApplyLayout();
    }
    break;
  }
}

} // namespace engine
