#include "game/player/player_character_combat.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/player/player_character.h"

#include <glm/gtc/quaternion.hpp>

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterCombat)

namespace {

constexpr const char* kChannel = "player";
constexpr float kDeathVolume = 0.8f;

} // namespace

void PlayerCharacterCombat::Awake() {
  character = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
}

void PlayerCharacterCombat::Kill() {
  if (is_dead) return;
  PlayerCharacter* player = character.Get();
  if (player) player->StopMove();
  is_dead = true;
  if (TheAudio* audio = TheAudio::Get(); audio && !death_sound.empty())
    audio->PlaySFX(kChannel, death_sound, kDeathVolume, true);
  if (death_fx) death_fx->Instantiate(transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The game is over when the first player falls.
  if (player && PlayerCharacter::GetFirst() == player)
    if (TheGame* game = TheGame::Get()) game->ReportFirstPlayerDead();
  onDeath.Invoke();
}

} // namespace Furrowkin
