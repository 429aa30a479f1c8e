#pragma once
// Put on one object of a scene to choose how that scene's navigation mesh is
// baked (agent size, voxels, floor and obstacle layers).

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_mesh_settings.h"

namespace engine {

class NavMeshSurface : public Component {
public:
  NavMeshSettings settings;

  FK_REFLECT(NavMeshSurface)
  FK_FIELD(settings)
  FK_REFLECT_END
};

} // namespace engine
