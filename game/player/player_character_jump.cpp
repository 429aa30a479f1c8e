#include "game/player/player_character_jump.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/the_game.h"
#include "game/player/player_character.h"

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterJump)

void PlayerCharacterJump::Awake() {
  character = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
}

void PlayerCharacterJump::Update() {
  const TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  const PlayerCharacter* player = character.Get();
  if (player && player->IsDead()) return;
  jump_timer -= engine::Time::DeltaTime();
}

bool PlayerCharacterJump::Jump() {
  PlayerCharacter* player = character.Get();
  if (!player || jump_timer > 0.0f) return false;
  if (!player->IsGrounded() || player->IsBusy() || player->IsRiding() || player->IsSwimming())
    return false;
  player->SetFallVect(engine::mathf::kUp * jump_power);
  jump_timer = jump_duration;
  onJump.Invoke();
  return true;
}

} // namespace Furrowkin
