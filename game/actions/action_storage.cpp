#include "game/actions/action_storage.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/stations/storage.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionStorage)

bool ActionStorage::CanDoAction(PlayerCharacter*, Selectable* select) const {
  return select && select->gameObject().GetComponent<Storage>();
}

void ActionStorage::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (!select) return;
  if (Storage* storage = select->gameObject().GetComponent<Storage>())
    storage->OpenStorage(character);
}

} // namespace Furrowkin
