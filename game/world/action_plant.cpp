/*
 * Holds only the registration of ActionPlant; its behaviour is inherited from ActionBuild.
 */
#include "game/world/action_plant.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(ActionPlant)

} // namespace Furrowkin
