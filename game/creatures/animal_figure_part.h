#pragma once
// One part of an animal's low-poly model (the body, the head, a leg, the
// tail, a wing). It is drawn where the clips of the animal's rig (`clips`, a
// glTF model written with the animal's meshes) put the rig's node of the
// part's role, played by the animal's Animator from its parameters: "Move",
// or a "Speed" above a tenth of its top speed (which its Character keeps up
// to date), walks ("walk"); "Run" as well runs ("run"); standing still
// breathes ("idle"). The triggers "Eat", "Attack" and "Damaged" play their
// clip once over it, and "Death" lays the animal down until its Animator is
// rebound. The part itself never moves.

#include "engine/core/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"

#include <string>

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
  std::string clips; // the rig with the clips ("meshes/animals/cow_motion.gltf")

  FK_REFLECT(AnimalFigurePart)
  FK_FIELD(role)
  FK_FIELD(clips)
  FK_REFLECT_END

  void Awake() override;

  // Which clip plays for which parameters, for every animal.
  static const engine::ClipRules& Rules();
  // The rig node a part of `role` follows (its role's name).
  static const char* NodeName(AnimalPartRole role);
};

} // namespace Furrowkin
