#include "game/actions/action_sleep.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_hooks.h"
#include "game/world/construction.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionSleep)

namespace {

const bool kHooked = [] {
  PlayerHooks::Get().sleep_speed_mult = [](const ActionSleep& sleep) {
    return sleep.sleep_speed_mult;
  };
  PlayerCharacterAttribute::sleep_gains = [](const ActionSleep& sleep) {
    PlayerCharacterAttribute::SleepGains gains;
    gains.hp = sleep.sleep_hp_hour;
    gains.energy = sleep.sleep_energy_hour;
    gains.hunger = sleep.sleep_hunger_hour;
    gains.happiness = sleep.sleep_hapiness_hour;
    return gains;
  };
  return true;
}();

} // namespace

void ActionSleep::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (!character || !select || !select->gameObject().GetComponent<Construction>()) return;
  character->Sleep(this);
}

} // namespace Furrowkin
