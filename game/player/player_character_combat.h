#pragma once
// The player character's fighting side. For now it carries the death: when
// the attributes find health at zero they call Kill(), and the character
// stops, plays its death animation, takes no more input and, for the first
// player, the game controller shows the game-over screen two seconds later.
// Attacking and taking damage join this component with the combat work; until
// then the character cannot attack (PlayerCharacter answers "no attack").

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <string>

namespace engine {
class Template;
}

namespace Furrowkin {

class PlayerCharacter;

class PlayerCharacterCombat : public engine::Component {
public:
  // ---- settings ----
  const engine::Template* death_fx = nullptr; // created at the player at death
  std::string death_sound;                    // played on the "player" channel at death

  FK_REFLECT(PlayerCharacterCombat)
  FK_FIELD(death_fx)
  FK_FIELD(death_sound)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<> onDeath; // the player died (the animation listens)

  // ---- lifecycle ----
  void Awake() override;

  // The player dies, once: it stops moving, the death sound and effect play
  // and onDeath is raised. Nothing brings it back.
  void Kill();
  bool IsDead() const { return is_dead; }

  PlayerCharacter* GetCharacter() const { return character.Get(); }

  // ---- run-time state ----
  engine::Handle<PlayerCharacter> character;
  bool is_dead = false;
};

} // namespace Furrowkin
