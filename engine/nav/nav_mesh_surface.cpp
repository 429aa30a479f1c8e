/*
 * Passes NavMeshSurface to FK_COMPONENT; the header reflects its settings.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/type_registry.h"

namespace engine {

FK_COMPONENT(NavMeshSurface)

} // namespace engine
