/*
 * Registers AttributeData as an asset type; it has no other logic.
 */
#include "game/data/attribute_data.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(AttributeData)

} // namespace Furrowkin
