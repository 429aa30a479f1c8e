#include "game/actions/action_sleep_day.h"

#include "engine/core/type_registry.h"
#include "game/core/the_game.h"

namespace Furrowkin {

FK_ASSET(ActionSleepDay)

void ActionSleepDay::DoAction(PlayerCharacter*, Selectable*) const {
  if (TheGame* game = TheGame::Get()) game->TransitionToNextDay();
}

} // namespace Furrowkin
