#pragma once
// One part of the player's figure (a leg, an arm, the body, the head, the
// tool in hand). It is drawn where the clips of the avatar's rig (`clips`,
// a glTF model) put the rig's node of the part's role, played by the
// avatar's Animator from the parameters its PlayerCharacterAnim sets: a
// looping clip for the state ("Sleep", "Ride", "Swim", "Climb", "Fish",
// "Craft", a walk or, moving at full speed ("MoveZ"), a run, else idle),
// and a clip played once over it on "Attack", "Use", "Hoe", "Dig", "Water",
// "Build", "Take", "Eat" and "Damaged"; "Death" leaves it fallen until the
// Animator is rebound. The tool shows only while an action uses it. The
// parts of one limb (an arm and its hand) share a role and move as one;
// the part itself never moves.

#include "engine/core/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"

#include <string>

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
  FigureRole role = FigureRole::Body;
  std::string clips; // the rig with the clips ("meshes/player/farmer_motion.gltf")

  FK_REFLECT(PlayerFigurePart)
  FK_FIELD(role)
  FK_FIELD(clips)
  FK_REFLECT_END

  void Awake() override;

  // Which clip plays for which parameters.
  static const engine::ClipRules& Rules();
  // The rig node a part of `role` follows (its role's name).
  static const char* NodeName(FigureRole role);
};

} // namespace Furrowkin
