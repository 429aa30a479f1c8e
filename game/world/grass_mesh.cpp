#include "game/world/grass_mesh.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/trigonometric.hpp>
#include <vector>

namespace Furrowkin {

FK_COMPONENT(GrassCircle)
FK_COMPONENT(GrassMesh)

namespace {

constexpr float kMinSize = 0.01f;
const glm::vec4 kTangent(-1.0f, 0.0f, 0.0f, -1.0f);

// Rounded to the nearest whole number, halves to even.
int RoundEven(float v) {
  return static_cast<int>(std::nearbyint(v));
}

void Fill(engine::Mesh& mesh, std::vector<glm::vec3> vertices, std::vector<glm::vec2> uvs,
          std::vector<uint32_t> triangles) {
  const size_t count = vertices.size();
  mesh.SetVertices(std::move(vertices));
  mesh.SetNormals(std::vector<glm::vec3>(count, glm::vec3(0.0f, 1.0f, 0.0f)));
  mesh.SetUVs(std::move(uvs));
  mesh.SetTangents(std::vector<glm::vec4>(count, kTangent));
  mesh.SetTriangles(std::move(triangles));
  mesh.RecalculateBounds();
}

void Show(engine::GameObject& object, const std::shared_ptr<engine::Mesh>& mesh) {
  auto* filter = object.GetComponent<engine::MeshFilter>();
  if (!filter) filter = object.AddComponent<engine::MeshFilter>();
  filter->SetMesh(mesh);
}

} // namespace

// ---- circle ----

void GrassCircle::Awake() {
  render = gameObject().GetComponent<engine::MeshRenderer>();
  RefreshMesh();
}

void GrassCircle::RefreshMesh() {
  mesh = CreateMesh(radius, spacing, precision);
  Show(gameObject(), mesh);
}

std::shared_ptr<engine::Mesh> GrassCircle::CreateMesh(float radius, float spacing, int precision) {
  auto mesh = std::make_shared<engine::Mesh>("GrassMesh");
  if (precision <= 0 || radius < kMinSize || spacing < kMinSize) return mesh;
  const int rings = std::max(1, RoundEven(radius / spacing));
  const int spokes = precision + 1;

  std::vector<glm::vec3> vertices{glm::vec3(0.0f)};
  std::vector<glm::vec2> uvs{glm::vec2(0.5f)};
  vertices.reserve(1 + static_cast<size_t>(spokes) * rings);
  for (int s = 0; s < spokes; ++s) {
    float angle = glm::radians(static_cast<float>(s) * 360.0f / static_cast<float>(precision));
    glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
    for (int j = 1; j <= rings; ++j) {
      glm::vec3 p = dir * (static_cast<float>(j) / static_cast<float>(rings) * radius);
      vertices.push_back(p);
      uvs.emplace_back(std::clamp(p.x / (2.0f * radius) + 0.5f, 0.0f, 1.0f),
                       std::clamp(p.z / (2.0f * radius) + 0.5f, 0.0f, 1.0f));
    }
  }
  // Vertex of spoke s on ring j (1-based).
  auto at = [rings](int s, int j) { return static_cast<uint32_t>(1 + s * rings + (j - 1)); };
  std::vector<uint32_t> triangles;
  triangles.reserve(static_cast<size_t>(precision) * 3 * (2 * rings - 1));
  for (int s = 0; s < precision; ++s) {
    triangles.insert(triangles.end(), {0u, at(s + 1, 1), at(s, 1)});
    for (int k = 1; k < rings; ++k) {
      uint32_t a = at(s, k), b = at(s + 1, k), c = at(s, k + 1), d = at(s + 1, k + 1);
      triangles.insert(triangles.end(), {a, b, d, a, d, c});
    }
  }
  Fill(*mesh, std::move(vertices), std::move(uvs), std::move(triangles));
  return mesh;
}

// ---- grid ----

void GrassMesh::Awake() {
  render = gameObject().GetComponent<engine::MeshRenderer>();
  RefreshMesh();
}

void GrassMesh::RefreshMesh() {
  mesh = CreateMesh(width, height, spacing);
  Show(gameObject(), mesh);
}

std::shared_ptr<engine::Mesh> GrassMesh::CreateMesh(float width, float height, float spacing) {
  auto mesh = std::make_shared<engine::Mesh>("GrassMesh");
  if (width < kMinSize || height < kMinSize || spacing < kMinSize) return mesh;
  const int columns = RoundEven(width / spacing);
  const int rows = RoundEven(height / spacing);
  const int stride = columns + 1;

  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uvs;
  vertices.reserve(static_cast<size_t>(stride) * (rows + 1));
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i) {
      float x = static_cast<float>(i) * spacing, z = static_cast<float>(j) * spacing;
      vertices.emplace_back(x - width * 0.5f, 0.0f, z - height * 0.5f);
      uvs.emplace_back(x / width, z / height);
    }
  std::vector<uint32_t> triangles;
  triangles.reserve(static_cast<size_t>(columns) * rows * 6);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      auto v = static_cast<uint32_t>(j * stride + i);
      auto c = static_cast<uint32_t>(columns);
      triangles.insert(triangles.end(), {v, v + c + 2, v + 1, v, v + c + 1, v + c + 2});
    }
  Fill(*mesh, std::move(vertices), std::move(uvs), std::move(triangles));
  return mesh;
}

} // namespace Furrowkin
