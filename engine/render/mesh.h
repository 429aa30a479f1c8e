#pragma once
// Triangle geometry on the CPU: positions, normals, texture coordinates,
// colours and tangents per vertex, and one index list per submesh (a
// renderer draws submesh i with its material i). Meshes are built at run
// time (primitives, grass, loaded models) and shared by std::shared_ptr;
// the render device uploads a mesh when it first draws it and again after
// every change (each setter bumps version()).

#include "engine/core/bounds.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
  Mesh();
  explicit Mesh(std::string name);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  // A coarser version of the same shape (same submeshes), drawn instead when
  // the mesh covers few pixels on screen; nullptr when there is none.
  std::shared_ptr<Mesh> lod;

  // ---- vertices ----
  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<glm::vec3>& Normals() const { return normals_; }
  const std::vector<glm::vec2>& UVs() const { return uvs_; }
  const std::vector<glm::vec4>& Colors() const { return colors_; }
  const std::vector<glm::vec4>& Tangents() const { return tangents_; }
  size_t VertexCount() const { return vertices_.size(); }
  void SetVertices(std::vector<glm::vec3> vertices);
  // The other streams are optional; when given they must match the vertex count
  // (a wrong length is logged and ignored).
  void SetNormals(std::vector<glm::vec3> normals);
  void SetUVs(std::vector<glm::vec2> uvs);
  void SetColors(std::vector<glm::vec4> colors);
  void SetTangents(std::vector<glm::vec4> tangents);

  // ---- triangles ----
  int SubMeshCount() const { return static_cast<int>(submeshes_.size()); }
  void SetSubMeshCount(int count);
  // Three indices per triangle, clockwise seen from the front (the engine's
  // left-handed convention). Indices past the vertex count are logged and
  // the list refused.
  void SetTriangles(std::vector<uint32_t> indices, int submesh = 0);
  const std::vector<uint32_t>& Triangles(int submesh = 0) const;
  // Indices of every submesh, in order.
  size_t IndexCount() const;
  size_t TriangleCount() const { return IndexCount() / 3; }

  // ---- derived data ----
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  // Empties the mesh; keeps the name.
  void Clear();

  // ---- level of detail ----
  // The cheapest stand-in for the mesh far away: an eight-sided solid that
  // fills its bounds, smoothly lit, in its average vertex colour, with the
  // same submeshes (all of it in the first). Made on first use and again
  // after the mesh changes.
  const Mesh& Proxy() const;
  // A coarser copy for `lod`: vertices merged within a grid of `cells` each
  // way over the bounds (smoothly lit where they merge); nullptr when that
  // saves too little to be worth drawing instead.
  std::shared_ptr<Mesh> MakeCoarse(int cells) const;

  // ---- for the device ----
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  // Device resources of meshes that have gone, for the renderer to free.
  static std::vector<uint64_t> TakeReleasedIds();

private:
  void Touch() { ++version_; }

  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<glm::vec4> colors_;
  std::vector<glm::vec4> tangents_;
  std::vector<std::vector<uint32_t>> submeshes_;
  Bounds bounds_;
  mutable std::unique_ptr<Mesh> proxy_;
  mutable uint64_t proxy_version_ = 0;
  uint64_t id_;
  uint64_t version_ = 1;
};

} // namespace engine
