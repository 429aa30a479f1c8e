#pragma once
// The input of a navigation mesh bake: floor triangles to walk on, solid
// triangles that only get in the way, and obstacle volumes whose whole
// inside is cut out (a hollow obstacle never leaves a walkable island inside
// it). World space, Y up.

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;
struct NavMeshSettings;

struct NavMeshSource {
  struct Volume {
    enum class Kind : uint8_t { Box, Cylinder };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};                     // box: centre; cylinder: centre of its base
    glm::vec3 half_extents{0.5f};               // box
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // box
    float radius = 0.5f;                        // cylinder
    float height = 1.0f;                        // cylinder
  };

  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices; // three per triangle
  std::vector<uint8_t> walkable; // per triangle: 1 floor, 0 solid
  std::vector<Volume> volumes;

  void AddFloor(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices);
  void AddSolid(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices);
  void AddBox(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation = {1, 0, 0, 0});
  void AddCylinder(glm::vec3 base_center, float radius, float height);
  // A flat floor quad (tests and tools).
  void AddFloorRect(glm::vec3 min_corner, glm::vec3 max_corner);

  size_t TriangleCount() const { return indices.size() / 3; }
  bool HasFloor() const;
  // A hash of everything above: the key of the bake cache.
  uint64_t Hash() const;

  // The static colliders of `physics`: those on `settings.floor_mask` give
  // floor, those on `settings.obstacle_mask` solid triangles and a volume.
  // Triggers, colliders with a body and objects being destroyed are left
  // out, and those `accept` turns down. `used` receives the colliders taken.
  static NavMeshSource FromPhysics(const PhysicsWorld& physics, const NavMeshSettings& settings,
                                   std::vector<Collider*>* used = nullptr,
                                   const std::function<bool(const Collider&)>& accept = {});
  // The same over the colliders given (those a query found in one place).
  static NavMeshSource FromColliders(const std::vector<Collider*>& colliders,
                                     const NavMeshSettings& settings,
                                     std::vector<Collider*>* used = nullptr,
                                     const std::function<bool(const Collider&)>& accept = {});
  // The volume that stands for an obstacle collider (a mesh has none).
  static bool VolumeOf(const Collider& collider, Volume& volume);
};

} // namespace engine
