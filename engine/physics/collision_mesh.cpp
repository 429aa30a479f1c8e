/*
 * Turns raw vertex and index lists into a shared mesh, keeping only the triangles whose three
 * corners exist, and measures the box around the vertices.
 */
#include "engine/physics/collision_mesh.h"

#include "engine/core/log.h"

#include <fmt/format.h>
#include <glm/common.hpp>

namespace engine {

std::shared_ptr<const CollisionMesh> CollisionMesh::Create(std::vector<glm::vec3> vertices,
                                                           std::vector<uint32_t> indices,
                                                           const char* source) {
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = std::move(vertices);
  size_t dropped = 0;
  // Rounds down to complete triples: 8 indices give 6, and the two left over count as one dropped
  // triangle.
  size_t whole = indices.size() / 3 * 3;
  if (whole != indices.size()) ++dropped;
  mesh->indices.reserve(whole);
  for (size_t i = 0; i < whole; i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    size_t n = mesh->vertices.size();
    if (a >= n || b >= n || c >= n) {
      ++dropped;
      continue;
    }
    mesh->indices.insert(mesh->indices.end(), {a, b, c});
  }
  if (dropped > 0)
    LogWarning(
        fmt::format("{}: {} triangle(s) name a missing vertex and were left out", source, dropped));
  // Vertices that no triangle uses widen the box too; with no vertices it stays at zero, as
  // front() needs an element.
  if (!mesh->vertices.empty()) {
    mesh->min = mesh->max = mesh->vertices.front();
    for (const glm::vec3& v : mesh->vertices) {
      mesh->min = glm::min(mesh->min, v);
      mesh->max = glm::max(mesh->max, v);
    }
  }
  return mesh;
}

} // namespace engine
