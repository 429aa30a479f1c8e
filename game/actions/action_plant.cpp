#include "game/actions/action_plant.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(ActionPlant)

} // namespace Furrowkin
