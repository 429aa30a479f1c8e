/*
 * Holds the FK_ASSET entry for GroupData, whose reflected fields are in its header.
 */
#include "game/data/group_data.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(GroupData)

} // namespace Furrowkin
