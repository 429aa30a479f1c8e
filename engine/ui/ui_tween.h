#pragma once
// A small animation of a UI element driven by one named parameter of the
// Animator on the same object, for the parameters panels set: "Visible"
// and "Solo" (flags), "Gain" and "Hide" (triggers).
//
// A flag tween moves from `from` (flag off) to `to` (flag on) over
// `duration` seconds, and back when the flag goes off. A trigger tween
// plays each time the trigger is set: there and back (`ping_pong`, a pop
// such as "Gain"), or there and staying until the Animator is rebound (a
// closing such as "Hide"). It reads the time since the trigger, so it never
// consumes the trigger.
//
// The property: Scale multiplies the object's local scale (x, y); Alpha is
// the CanvasGroup's animation opacity (value x; a group is added if
// missing), so it never fights a panel's own fade; Position offsets the
// RectTransform's anchored position by the value.
//
// Typical content: "Gain" Scale 1 -> 1.25 ping-pong 0.3 s; "Visible" Alpha
// 0 -> 1 over 0.2 s; "Hide" Scale 1 -> 0 over 0.15 s; "Solo" Position.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace engine {

class Animator;

enum class UITweenProperty { Scale = 0, Alpha = 1, Position = 2 };
FK_ENUM(UITweenProperty, Scale, Alpha, Position)
enum class UITweenEase { Linear = 0, OutQuad = 1, OutBack = 2, InOutSine = 3 };
FK_ENUM(UITweenEase, Linear, OutQuad, OutBack, InOutSine)

class UITween : public Component {
public:
  std::string parameter = "Gain";
  // True: plays when the trigger is set; false: follows the flag.
  bool on_trigger = true;
  UITweenProperty property = UITweenProperty::Scale;
  glm::vec2 from{1.0f, 1.0f};
  glm::vec2 to{1.25f, 1.25f};
  float duration = 0.3f;
  UITweenEase ease = UITweenEase::OutQuad;
  bool ping_pong = true;

  FK_REFLECT(UITween)
  FK_FIELD(parameter)
  FK_FIELD(on_trigger)
  FK_FIELD(property)
  FK_FIELD(from)
  FK_FIELD(to)
  FK_FIELD(duration)
  FK_FIELD(ease)
  FK_FIELD(ping_pong)
  FK_REFLECT_END

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  // 0..1 along the way from `from` to `to` (before easing).
  float Progress() const { return progress_; }
  // The value applied this frame.
  glm::vec2 Value() const { return value_; }

  static float Ease(UITweenEase ease, float t);

private:
  Animator* FindAnimator() const;
  float Target(const Animator& animator) const;
  void Apply(glm::vec2 value);

  float progress_ = 0.0f;
  glm::vec2 value_{1.0f};
  glm::vec3 base_scale_{1.0f};
  glm::vec2 applied_offset_{0.0f};
  bool started_ = false;
};

} // namespace engine
