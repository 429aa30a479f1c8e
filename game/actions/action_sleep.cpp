#include "game/actions/action_sleep.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/player/player_character.h"
#include "game/world/construction.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionSleep)

void ActionSleep::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (!character || !select || !select->gameObject().GetComponent<Construction>()) return;
  SleepEffect effect;
  effect.speed_mult = sleep_speed_mult;
  effect.hp = sleep_hp_hour;
  effect.energy = sleep_energy_hour;
  effect.hunger = sleep_hunger_hour;
  effect.happiness = sleep_hapiness_hour;
  character->Sleep(this, effect);
}

} // namespace Furrowkin
