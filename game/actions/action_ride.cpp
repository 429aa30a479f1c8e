#include "game/actions/action_ride.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/creatures/animal_ride.h"
#include "game/player/player_character.h"
#include "game/player/player_character_ride.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionRide)

namespace {

AnimalRide* MountOf(const Selectable* select) {
  return select ? select->gameObject().GetComponent<AnimalRide>() : nullptr;
}

} // namespace

bool ActionRide::CanDoAction(PlayerCharacter*, Selectable* select) const {
  const AnimalRide* mount = MountOf(select);
  return mount && !mount->IsDead() && !mount->GetRider();
}

void ActionRide::DoAction(PlayerCharacter* character, Selectable* select) const {
  auto* ride = character ? character->gameObject().GetComponent<PlayerCharacterRide>() : nullptr;
  if (ride) ride->RideAnimal(MountOf(select));
}

} // namespace Furrowkin
