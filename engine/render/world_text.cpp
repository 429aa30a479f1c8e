/*
 * Registers the WorldText component type; the header holds its behaviour.
 */
#include "engine/render/world_text.h"

#include "engine/core/type_registry.h"

namespace engine {

FK_COMPONENT(WorldText)

} // namespace engine
