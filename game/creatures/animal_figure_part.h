#pragma once
// One part of an animal's low-poly model (the body, the head, a leg, the
// tail, a wing). It moves how the part is drawn, never the part itself,
// from the parameters of the animal's Animator: a moving animal ("Move", or
// a "Speed" above a tenth of its top speed, which its Character keeps up to
// date) walks with diagonal legs swinging in turn and the body bobbing, a
// running one ("Run") strides faster; wings flap in flight; "Eat" dips the
// head to the ground, "Attack" lunges, "Damaged" flinches and "Death" lays
// the animal on its side until its Animator is rebound.
//
// A part turns about its own origin (a hip, a shoulder, the neck), which the
// model places at the joint, so no pivot needs authoring.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
}

namespace Furrowkin {

enum class AnimalPartRole {
  Body = 0,
  Head = 1,
  LegFrontLeft = 2,
  LegFrontRight = 3,
  LegBackLeft = 4,
  LegBackRight = 5,
  Tail = 6,
  WingLeft = 7,
  WingRight = 8,
};
FK_ENUM(AnimalPartRole, Body, Head, LegFrontLeft, LegFrontRight, LegBackLeft, LegBackRight, Tail,
        WingLeft, WingRight)

class AnimalFigurePart : public engine::Component {
public:
  AnimalPartRole role = AnimalPartRole::Body;
  float stride = 30.0f; // degrees a leg swings each way at a walk

  FK_REFLECT(AnimalFigurePart)
  FK_FIELD(role)
  FK_FIELD(stride)
  FK_REFLECT_END

  void Awake() override;

  // The figure-space motion of a part of `role` turning about `pivot` at
  // `time` seconds for these parameters (none: standing still). For tests.
  static glm::mat4 FigureMotion(AnimalPartRole role, glm::vec3 pivot, float stride,
                                const engine::Animator* animator, double time);
};

} // namespace Furrowkin
