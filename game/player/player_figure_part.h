#pragma once
// One part of the player's procedural figure (a leg, an arm, the body, the
// head, the tool in hand). It moves how the part is drawn, never the part
// itself, from the avatar's animation parameters: "Move" and the speed
// ("MoveX", "MoveZ") swing arms and legs, an idle figure breathes, the
// action triggers ("Use", "Hoe", "Dig", "Water", "Attack", "Build") swing
// the right arm with its tool, "Take" bends down, "Craft" hammers,
// "Sleep" lays the figure down, "Ride" seats it astride, "Swim" strokes,
// "Climb" reaches for the rungs, "Fish" holds the rod out, "Damaged"
// flinches and "Death" leaves it fallen on its side.
//
// A limb turns about `pivot` (the shoulder or hip, in the space of the
// object that holds the Animator), so the parts of one limb (an arm and its
// hand) share a role and a pivot and move as one.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
}

namespace Furrowkin {

enum class FigureRole {
  Body = 0, // sways and bobs with the whole figure
  Head = 1,
  ArmLeft = 2,
  ArmRight = 3, // swings the tool in actions
  LegLeft = 4,
  LegRight = 5,
  Tool = 6, // held in the right hand: shown only while an action swings
};
FK_ENUM(FigureRole, Body, Head, ArmLeft, ArmRight, LegLeft, LegRight, Tool)

class PlayerFigurePart : public engine::Component {
public:
  // Seconds an action swing lasts.
  static constexpr float kSwingTime = 0.6f;

  FigureRole role = FigureRole::Body;
  glm::vec3 pivot{0.0f}; // shoulder or hip, in the figure's own space

  FK_REFLECT(PlayerFigurePart)
  FK_FIELD(role)
  FK_FIELD(pivot)
  FK_REFLECT_END

  void Awake() override;

  // The figure-space motion of a part of `role` at `time` seconds for these
  // parameters (none: standing still). Exposed for tests.
  static glm::mat4 FigureMotion(FigureRole role, glm::vec3 pivot, const engine::Animator* animator,
                                double time);
};

} // namespace Furrowkin
