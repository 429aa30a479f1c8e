#pragma once
// Jumping: the jump key gives the character a short upward push. While the
// push lasts gravity does not act; afterwards the character falls as usual.
// A busy, riding, swimming or airborne character does not jump, nor one
// whose last jump has not run out.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace Furrowkin {

class PlayerCharacter;

class PlayerCharacterJump : public engine::Component {
public:
  // ---- settings ----
  float jump_power = 10.0f;   // upward speed at the start of a jump
  float jump_duration = 0.2f; // seconds of push

  FK_REFLECT(PlayerCharacterJump)
  FK_FIELD(jump_power)
  FK_FIELD(jump_duration)
  FK_REFLECT_END

  engine::Event<> onJump;

  void Awake() override;
  void Update() override;

  // Jumps when it may (see the top of this file); answers whether it did.
  bool Jump();
  bool IsJumping() const { return jump_timer > 0.0f; }
  float GetJumpTimer() const { return jump_timer; }

private:
  engine::Handle<PlayerCharacter> character;
  float jump_timer = 0.0f;
};

} // namespace Furrowkin
