#pragma once
// The answer to a path query: whether it reaches the goal, and its corners.

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

enum class NavMeshPathStatus : int {
  Complete = 0, // from start to goal
  Partial = 1,  // to the reachable point nearest the goal
  Invalid = 2,  // no path: an end is off the mesh, or nothing is baked
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  std::vector<glm::vec3> corners; // start first, end last

  void Clear() {
    status = NavMeshPathStatus::Invalid;
    corners.clear();
  }
};

// A point found on the mesh.
struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0.0f; // from the asked point
  bool hit = false;
};

} // namespace engine
