#pragma once
// Climbing ladders. Using a ladder puts the character beside it, on the side
// it came from unless a wall blocks that side, facing the rungs; W and S (or
// the stick) climb up and down, a click sends the character toward the
// clicked height. Climbing down onto the ground or below the ladder ends the
// climb at the foot; climbing up past its top steps off onto the top by the
// ladder's top offset. The action or jump key lets go.
//
// The ladder raises its climb event when used (Ladder::onClimb); this
// component listens to every ladder's event for its own character.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/world/ladder.h"

#include <glm/vec3.hpp>

namespace Furrowkin {

class PlayerCharacter;
class Selectable;

class PlayerCharacterClimb : public engine::Component {
public:
  // Seconds after a climb starts or ends before the next step (let go, climb again).
  static constexpr float kClimbDelay = 0.5f;

  // ---- settings ----
  float climb_speed = 2.0f;  // m/s
  float climb_offset = 0.5f; // distance kept from the ladder's axis

  FK_REFLECT(PlayerCharacterClimb)
  FK_FIELD(climb_speed)
  FK_FIELD(climb_offset)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Climb(Ladder* ladder);
  void StopClimb();
  void StopClimbTop();
  bool IsClimbing() const { return climbing; }
  bool IsMoving() const;
  void OnClick(glm::vec3 pos, Selectable* select);

  Ladder* GetLadder() const { return climb_ladder.Get(); }
  glm::vec3 GetMoveVect() const { return move_vect; }

private:
  void HoldAtLadder(Ladder* ladder);

  engine::Handle<PlayerCharacter> character;
  engine::Handle<Ladder> climb_ladder;
  bool climbing = false;
  glm::vec3 move_vect{0.0f};
  glm::vec3 current_offset{0.0f};
  bool auto_move = false;
  float auto_move_height = 0.0f;
  float climb_timer = kClimbDelay + 1.0f; // free to climb at once
};

} // namespace Furrowkin
