#include "engine/render/mesh.h"

#include "engine/core/log.h"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {

uint64_t NextMeshId() {
  static uint64_t next = 1;
  return next++;
}

// Never destroyed: shared meshes and textures held in function-local caches
// are freed during exit, after a plain static here would be gone.
std::vector<uint64_t>& ReleasedIds() {
  static auto* ids = new std::vector<uint64_t>();
  return *ids;
}

template <typename T>
bool CheckLength(const Mesh& mesh, const char* what, const std::vector<T>& stream) {
  // An empty stream passes, which lets a caller drop an optional one: with 4 vertices, 4 or 0
  // entries are accepted and 3 are not.
  if (stream.empty() || stream.size() == mesh.VertexCount()) return true;
  LogError(fmt::format("Mesh \"{}\": {} has {} entries for {} vertices; ignored", mesh.name, what,
                       stream.size(), mesh.VertexCount()));
  return false;
}

} // namespace

Mesh::Mesh() : Mesh(std::string("Mesh")) {}
Mesh::Mesh(std::string mesh_name) : name(std::move(mesh_name)), submeshes_(1), id_(NextMeshId()) {}
Mesh::~Mesh() {
  ReleasedIds().push_back(id_);
}

const Mesh& Mesh::Proxy() const {
  if (proxy_ && proxy_version_ == version_) return *proxy_;
  proxy_version_ = version_;
  if (!proxy_) proxy_ = std::make_unique<Mesh>(name + " (proxy)");
  const glm::vec3 c = bounds_.center, e = glm::max(bounds_.extents, glm::vec3(1e-4f));
  const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::vector<glm::vec3> positions, normals;
  for (const glm::vec3& a : axes) {
    positions.push_back(c + a * e);
    normals.push_back(a);
  }
  glm::vec4 colour(1.0f);
  if (!colors_.empty()) {
    colour = glm::vec4(0.0f);
    for (const glm::vec4& v : colors_) colour += v;
    colour /= float(colors_.size());
  }
  // The eight faces: one side of x, of y and of z each; each wound to face out.
  std::vector<uint32_t> triangles;
  for (uint32_t x : {0u, 1u})
    for (uint32_t y : {2u, 3u})
      for (uint32_t z : {4u, 5u}) {
        uint32_t a = x, b = y, t = z;
        glm::vec3 face = glm::cross(positions[b] - positions[a], positions[t] - positions[a]);
        if (glm::dot(face, normals[a] + normals[b] + normals[t]) < 0.0f) std::swap(b, t);
        triangles.insert(triangles.end(), {a, b, t});
      }
  Mesh& proxy = *proxy_;
  proxy.SetVertices(std::move(positions));
  proxy.SetNormals(std::move(normals));
  proxy.SetColors(std::vector<glm::vec4>(6, colour));
  proxy.SetSubMeshCount(std::max(SubMeshCount(), 1));
  proxy.SetTriangles(std::move(triangles), 0);
  return proxy;
}

std::shared_ptr<Mesh> Mesh::MakeCoarse(int cells) const {
  if (vertices_.empty() || cells < 1) return nullptr;
  const glm::vec3 min = bounds_.Min();
  const glm::vec3 size = glm::max(bounds_.Size(), glm::vec3(1e-6f));
  struct Cluster {
    glm::vec3 position{0.0f}, normal{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 colour{0.0f};
    float count = 0.0f;
  };
  std::vector<int> cell_cluster(size_t(cells) * size_t(cells) * size_t(cells), -1);
  std::vector<Cluster> clusters;
  std::vector<uint32_t> remap(vertices_.size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    glm::ivec3 c = glm::clamp(glm::ivec3((vertices_[i] - min) / size * float(cells)), 0, cells - 1);
    int& slot =
        cell_cluster[(size_t(c.z) * size_t(cells) + size_t(c.y)) * size_t(cells) + size_t(c.x)];
    if (slot < 0) {
      slot = int(clusters.size());
      clusters.emplace_back();
    }
    Cluster& k = clusters[size_t(slot)];
    k.position += vertices_[i];
    if (i < normals_.size()) k.normal += normals_[i];
    if (i < uvs_.size()) k.uv += uvs_[i];
    k.colour += i < colors_.size() ? colors_[i] : glm::vec4(1.0f);
    k.count += 1.0f;
    remap[i] = uint32_t(slot);
  }
  auto coarse = std::make_shared<Mesh>(name + " (coarse)");
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colours;
  for (const Cluster& k : clusters) {
    positions.push_back(k.position / k.count);
    float length = glm::length(k.normal);
    normals.push_back(length > 1e-6f ? k.normal / length : glm::vec3(0, 1, 0));
    uvs.push_back(k.uv / k.count);
    colours.push_back(k.colour / k.count);
  }
  coarse->SetVertices(std::move(positions));
  if (!normals_.empty()) coarse->SetNormals(std::move(normals));
  if (!uvs_.empty()) coarse->SetUVs(std::move(uvs));
  if (!colors_.empty()) coarse->SetColors(std::move(colours));
  coarse->SetSubMeshCount(SubMeshCount());
  size_t kept = 0;
  for (int s = 0; s < SubMeshCount(); ++s) {
    std::vector<uint32_t> triangles;
    const std::vector<uint32_t>& source = submeshes_[size_t(s)];
    for (size_t t = 0; t + 2 < source.size(); t += 3) {
      uint32_t a = remap[source[t]], b = remap[source[t + 1]], c = remap[source[t + 2]];
      if (a == b || b == c || a == c) continue; // collapsed into a line or a point
      triangles.insert(triangles.end(), {a, b, c});
    }
    kept += triangles.size() / 3;
    coarse->SetTriangles(std::move(triangles), s);
  }
  // Worth it only when it is much cheaper and something is left.
  if (kept == 0 || float(kept) > 0.6f * float(TriangleCount())) return nullptr;
  return coarse;
}

std::vector<uint64_t> Mesh::TakeReleasedIds() {
  std::vector<uint64_t> out;
  // The swap empties the shared list as it is read, so an id is handed out once.
  out.swap(ReleasedIds());
  return out;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  // Streams of the old length no longer fit.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uvs_.size() != vertices_.size()) uvs_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  if (tangents_.size() != vertices_.size()) tangents_.clear();
  RecalculateBounds();
  Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (!CheckLength(*this, "normals", normals)) return;
  normals_ = std::move(normals);
  Touch();
}
void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
  if (!CheckLength(*this, "uvs", uvs)) return;
  uvs_ = std::move(uvs);
  Touch();
}
void Mesh::SetColors(std::vector<glm::vec4> colors) {
  if (!CheckLength(*this, "colors", colors)) return;
  colors_ = std::move(colors);
  Touch();
}
void Mesh::SetTangents(std::vector<glm::vec4> tangents) {
  if (!CheckLength(*this, "tangents", tangents)) return;
  tangents_ = std::move(tangents);
  Touch();
}

void Mesh::SetSubMeshCount(int count) {
  // Counts below 1 become 1, so submesh 0 exists; shrinking drops the index lists past the new
  // count.
  submeshes_.resize(static_cast<size_t>(count < 1 ? 1 : count));
  Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh) {
  if (submesh < 0) return;
  if (indices.size() % 3 != 0) {
    LogError(fmt::format("Mesh \"{}\": {} indices is not a whole number of triangles; refused",
                         name, indices.size()));
    return;
  }
  // The whole list is checked before submeshes_ is touched, so a refused list leaves the old
  // triangles as they were.
  for (uint32_t i : indices) {
    if (i >= vertices_.size()) {
      LogError(fmt::format("Mesh \"{}\": index {} past the {} vertices; refused", name, i,
                           vertices_.size()));
      return;
    }
  }
  // Naming a submesh past the end also creates the empty ones before it: submesh 3 on a new mesh
  // makes four.
  if (submesh >= SubMeshCount()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
  submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
  Touch();
}

const std::vector<uint32_t>& Mesh::Triangles(int submesh) const {
  static const std::vector<uint32_t> kEmpty;
  if (submesh < 0 || submesh >= SubMeshCount()) return kEmpty;
  return submeshes_[static_cast<size_t>(submesh)];
}

size_t Mesh::IndexCount() const {
  size_t n = 0;
  for (const auto& s : submeshes_) n += s.size();
  return n;
}

// Sums unnormalised face normals at the vertices, so larger triangles weigh more: the cross
// product is twice the area long. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0).
void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
  for (const auto& s : submeshes_) {
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      glm::vec3 a = vertices_[s[i]], b = vertices_[s[i + 1]], c = vertices_[s[i + 2]];
      // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out.
      glm::vec3 n = glm::cross(b - a, c - a);
      normals[s[i]] += n;
      normals[s[i + 1]] += n;
      normals[s[i + 2]] += n;
    }
  }
  for (auto& n : normals) {
    float len = glm::length(n);
    // A vertex that no triangle uses, or only degenerate ones, has no direction to normalise; it
    // gets straight up instead of a division by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  normals_ = std::move(normals);
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds{};
    return;
  }
  glm::vec3 lo = vertices_[0], hi = vertices_[0];
  for (const auto& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  tangents_.clear();
  submeshes_.assign(1, {});
  bounds_ = Bounds{};
  Touch();
}

} // namespace engine
