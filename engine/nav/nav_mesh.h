#pragma once
// The navigation mesh of the current scene: baked with Recast, searched with
// Detour, and cut by obstacles placed at run time through Detour's tile
// cache. The application makes one next to the physics world:
//
//   engine::NavMesh navmesh;              // follows PhysicsWorld::Current()
//   engine::World::Get().AddSystem(&navmesh);
//
// Following the physics world, the mesh bakes itself on the first query
// from the static colliders on the floor layers, with the obstacle colliders
// cut out, and keeps up with changes: a static obstacle placed later is cut
// in through the tile cache; a baked obstacle that moves or goes has the
// tiles under it baked again; floor that changes makes the next query bake
// everything again. Bakes are cached by a hash of their input, in memory and
// in files in the data folder (the newest few), so starting an unchanged
// scene again bakes nothing.

#include "engine/core/world.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/physics_world.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class NavMesh : public EngineSystem, private StaticColliderListener {
public:
  // Follows `physics` (none: only explicit Build calls make a mesh).
  explicit NavMesh(PhysicsWorld* physics = PhysicsWorld::Current());
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The mesh path queries use, or nullptr.
  static NavMesh* Current();
  void MakeCurrent();

  // Used when the scene has no NavMeshSurface.
  NavMeshSettings settings;

  // ---- building ----
  // Bakes `source` (or loads the same bake from the cache). False when
  // there is nothing walkable.
  bool Build(const NavMeshSource& source, const NavMeshSettings& settings);
  // Bakes from the followed physics world now, with the scene's
  // NavMeshSurface settings if it has one, else `settings`.
  bool BuildFromPhysics();
  // Forgets the mesh; a world that follows physics bakes again on the next query.
  void Invalidate();
  bool IsBuilt() const;
  // Whether the last build came from a cache instead of a bake.
  bool LastBuildWasCached() const;
  int TileCount() const;
  // Forgets the bakes kept in memory (the files stay): tests and tools.
  static void ClearMemoryCache();

  // ---- obstacles placed at run time ----
  // A box, turned by `yaw_degrees` about the vertical; returns an id for
  // RemoveObstacle, 0 when the mesh has no room for more. Obstacles stay
  // across rebuilds until removed.
  uint32_t AddBoxObstacle(glm::vec3 center, glm::vec3 half_extents, float yaw_degrees = 0.0f);
  void RemoveObstacle(uint32_t id);

  // ---- queries ----
  // A path over the areas in `area_mask` (bit n for area n; the baked
  // ground is area 0). Both ends are first moved onto the mesh, within 2 m
  // sideways and the agent's height up or down.
  NavMeshPathStatus CalculatePath(glm::vec3 from, glm::vec3 to, int area_mask, NavMeshPath& path);
  // The nearest point of the mesh within `max_distance`.
  bool SamplePosition(glm::vec3 position, float max_distance, int area_mask, NavMeshHit& hit);

  // ---- EngineSystem ----
  void WorldReset() override;

  // ---- for benchmarks: the same path query straight through Detour ----
  int RawPathCorners(glm::vec3 from, glm::vec3 to, int area_mask);

private:
  // Baked (when following physics), dirty tiles baked again, obstacles cut in.
  bool Ready();
  void StaticColliderAdded(Collider& collider) override;
  void StaticColliderRemoved(Collider& collider) override;
  void StaticColliderChanged(Collider& collider) override;
  void StaticCollidersCleared() override;
  void PhysicsWorldDestroyed() override;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  PhysicsWorld* physics_;
};

} // namespace engine
