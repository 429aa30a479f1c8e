#pragma once
// How a navigation mesh is baked: the agent it is made for, the voxel size,
// and which physics layers give floor and which cut obstacles out. A scene
// sets its own through a NavMeshSurface component.

#include "engine/core/reflect.h"
#include "engine/physics/layers.h"

namespace engine {

struct NavMeshSettings {
  // ---- the agent ----
  float agent_radius = 0.4f;  // kept away from walls and obstacles by this much
  float agent_height = 1.8f;  // clearance needed under overhangs
  float agent_climb = 0.45f;  // steps it walks up
  float agent_max_slope = 45; // steepest walkable ground, degrees

  // ---- voxels ----
  float cell_size = 0.2f;   // horizontal, metres
  float cell_height = 0.1f; // vertical, metres
  int tile_size = 48;       // cells along a tile's side

  // ---- what the bake reads from the physics world ----
  int floor_mask = 1 << Layers::kFloor;
  int obstacle_mask = (1 << Layers::kDefault) | (1 << Layers::kWaterObstacle);

  // Most obstacles placed at run time at once.
  int max_obstacles = 1024;

  bool operator==(const NavMeshSettings&) const = default;

  FK_REFLECT(NavMeshSettings)
  FK_FIELD(agent_radius)
  FK_FIELD(agent_height)
  FK_FIELD(agent_climb)
  FK_FIELD(agent_max_slope)
  FK_FIELD(cell_size)
  FK_FIELD(cell_height)
  FK_FIELD(tile_size)
  FK_FIELD(floor_mask)
  FK_FIELD(obstacle_mask)
  FK_FIELD(max_obstacles)
  FK_REFLECT_END
};

} // namespace engine
