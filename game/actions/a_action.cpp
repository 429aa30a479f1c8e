#include "game/actions/a_action.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(AAction)

void AAction::DoSelectAction(PlayerCharacter*, ItemSlot*) const {}

} // namespace Furrowkin
