/*
 * Holds only the FK_ASSET line for LootData, without further logic.
 */
#include "game/data/loot_data.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(LootData)

} // namespace Furrowkin
