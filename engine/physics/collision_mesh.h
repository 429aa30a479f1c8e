#pragma once
// Triangle data for a mesh collider, in the collider object's local space.
// Shared read-only between every collider that uses the same mesh.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {

struct CollisionMesh {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  glm::vec3 min{0.0f}, max{0.0f}; // the box around the vertices

  size_t TriangleCount() const { return indices.size() / 3; }

  // A mesh from raw data. Triangles that name a missing vertex are dropped
  // with a log line naming `source`, so bad content never reaches the
  // physics library.
  static std::shared_ptr<const CollisionMesh> Create(std::vector<glm::vec3> vertices,
                                                     std::vector<uint32_t> indices,
                                                     const char* source = "mesh");
};

} // namespace engine
