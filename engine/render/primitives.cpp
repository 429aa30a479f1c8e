#include "engine/render/primitives.h"

#include "engine/core/mathf.h"

#include <array>
#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

namespace engine {
namespace {

// Collects vertices and triangles; every triangle is wound so that its face
// normal agrees with its vertices' normals (front faces clockwise).
struct Builder {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    glm::vec3 normal = normals[a] + normals[b] + normals[c];
    if (glm::dot(face, face) < 1e-20f) return; // degenerate (a pole)
    if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Moves the arrays into the mesh and leaves the builder empty, so it comes last and once.
  std::shared_ptr<Mesh> Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
  }
};

// A surface of revolution around Y from a profile of (radius, y, normal) points.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal; // (outward, up)
  float v;
};

// Each profile point becomes a ring of segments + 1 vertices. The last one sits on the first but
// has u = 1 instead of 0, so a texture meets itself at the seam without running backwards.
// segments must be above zero, as u divides by it.
void Revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  uint32_t base = static_cast<uint32_t>(b.positions.size());
  for (size_t r = 0; r < profile.size(); ++r) {
    for (int s = 0; s <= segments; ++s) {
      float u = float(s) / float(segments);
      float a = u * 2.0f * mathf::kPi;
      glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
      const ProfilePoint& p = profile[r];
      glm::vec3 n = glm::normalize(dir * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f));
      b.Vertex(dir * p.radius + glm::vec3(0.0f, p.y, 0.0f), n, glm::vec2(u, p.v));
    }
  }
  uint32_t row = static_cast<uint32_t>(segments + 1);
  for (size_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // Rows lie one after another, so adding row steps to the same angle on the next profile
      // point. With base 0 and 24 segments a row is 25 long, and i0 = 30 is ring 1, place 5.
      uint32_t i0 = base + static_cast<uint32_t>(r) * row + s;
      b.Quad(i0, i0 + 1, i0 + row + 1, i0 + row);
    }
}

// Uses its own rim vertices rather than those of the side wall, since the flat normal there gives
// a hard edge. up is 1 or -1 and also decides which way the triangles face.
void Disc(Builder& b, float radius, float y, float up, int segments) {
  uint32_t centre = b.Vertex(glm::vec3(0.0f, y, 0.0f), glm::vec3(0.0f, up, 0.0f), glm::vec2(0.5f));
  uint32_t first = static_cast<uint32_t>(b.positions.size());
  for (int s = 0; s <= segments; ++s) {
    float a = float(s) / float(segments) * 2.0f * mathf::kPi;
    glm::vec2 c(std::cos(a), std::sin(a));
    b.Vertex(glm::vec3(c.x * radius, y, c.y * radius), glm::vec3(0.0f, up, 0.0f),
             c * 0.5f + glm::vec2(0.5f));
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
    b.Triangle(centre, first + s, first + s + 1);
}

} // namespace

std::shared_ptr<Mesh> Primitives::MakeBox(glm::vec3 size) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0),
                                            glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                            glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)};
  // Faces share no vertices, so each keeps its flat normal: 24 vertices in all.
  for (glm::vec3 n : normals) {
    // Two axes spanning the face.
    glm::vec3 t = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 s = glm::cross(n, t);
    // n * h is the middle of the face. For size (2, 4, 6) and n = +X, c is (1, 0, 0), sa (0, 0, 3)
    // and ta (0, 2, 0).
    glm::vec3 c = n * h;
    glm::vec3 sa = s * h, ta = t * h;
    uint32_t v0 = b.Vertex(c - sa - ta, n, {0, 0});
    uint32_t v1 = b.Vertex(c + sa - ta, n, {1, 0});
    uint32_t v2 = b.Vertex(c + sa + ta, n, {1, 1});
    uint32_t v3 = b.Vertex(c - sa + ta, n, {0, 1});
    b.Quad(v0, v1, v2, v3);
  }
  return b.Build("Box");
}

std::shared_ptr<Mesh> Primitives::MakeSphere(float radius, int segments, int rings) {
  Builder b;
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    float t = float(r) / float(rings);
    // The outline climbs from -90 to +90 degrees, bottom pole to top; on a sphere the unit normal
    // times the radius is the position.
    float a = -mathf::kPi * 0.5f + t * mathf::kPi;
    glm::vec2 n(std::cos(a), std::sin(a));
    profile.push_back({radius * n.x, radius * n.y, n, t});
  }
  Revolve(b, profile, segments);
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> Primitives::MakeCylinder(float radius, float height, int segments) {
  Builder b;
  float h = height * 0.5f;
  Revolve(b, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
  Disc(b, radius, h, 1.0f, segments);
  Disc(b, radius, -h, -1.0f, segments);
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Primitives::MakeCapsule(float radius, float height, int segments,
                                              int cap_rings) {
  Builder b;
  // height includes both caps: 2 m with radius 0.5 leaves 0.5 above and below the centre. A height
  // under twice the radius gives a sphere.
  float straight = std::max(0.0f, height * 0.5f - radius);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= cap_rings; ++r) {
    float a = -mathf::kPi * 0.5f + float(r) / float(cap_rings) * mathf::kPi * 0.5f;
    glm::vec2 n(std::cos(a), std::sin(a));
    profile.push_back({radius * n.x, -straight + radius * n.y, n, 0.0f});
  }
  // The equator appears twice, at -straight and at +straight, and the quads between those two rows
  // are the straight wall.
  for (int r = 0; r <= cap_rings; ++r) {
    float a = float(r) / float(cap_rings) * mathf::kPi * 0.5f;
    glm::vec2 n(std::cos(a), std::sin(a));
    profile.push_back({radius * n.x, straight + radius * n.y, n, 0.0f});
  }
  float total = 2.0f * (straight + radius);
  // v follows height, not the outline's length: at the lower equator of the default shape it is
  // 0.5 / 2 = 0.25.
  for (auto& p : profile) p.v = (p.y + straight + radius) / total;
  Revolve(b, profile, segments);
  return b.Build("Capsule");
}

std::shared_ptr<Mesh> Primitives::MakePlane(float size, int cells) {
  Builder b;
  cells = std::max(1, cells);
  uint32_t row = static_cast<uint32_t>(cells + 1);
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      float u = float(i) / float(cells), v = float(j) / float(cells);
      b.Vertex(glm::vec3((u - 0.5f) * size, 0.0f, (v - 0.5f) * size), glm::vec3(0, 1, 0), {u, v});
    }
  for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
      uint32_t v0 = j * row + i;
      b.Quad(v0, v0 + 1, v0 + row + 1, v0 + row);
    }
  return b.Build("Plane");
}

std::shared_ptr<Mesh> Primitives::MakeQuad(float size) {
  Builder b;
  float h = size * 0.5f;
  glm::vec3 n(0, 0, -1);
  uint32_t v0 = b.Vertex({-h, -h, 0}, n, {0, 0});
  uint32_t v1 = b.Vertex({h, -h, 0}, n, {1, 0});
  uint32_t v2 = b.Vertex({h, h, 0}, n, {1, 1});
  uint32_t v3 = b.Vertex({-h, h, 0}, n, {0, 1});
  b.Quad(v0, v1, v2, v3);
  return b.Build("Quad");
}

std::shared_ptr<Mesh> Primitives::Shared(PrimitiveType type) {
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) {
    switch (type) {
    case PrimitiveType::Box:
      slot = MakeBox();
      break;
    // The round ones carry two coarser versions for when they are small on screen.
    case PrimitiveType::Sphere:
      slot = MakeSphere();
      slot->lod = MakeSphere(0.5f, 8, 5);
      slot->lod->lod = MakeSphere(0.5f, 6, 3);
      break;
    case PrimitiveType::Cylinder:
      slot = MakeCylinder();
      slot->lod = MakeCylinder(0.5f, 2.0f, 8);
      slot->lod->lod = MakeCylinder(0.5f, 2.0f, 5);
      break;
    case PrimitiveType::Capsule:
      slot = MakeCapsule();
      slot->lod = MakeCapsule(0.5f, 2.0f, 8, 2);
      slot->lod->lod = MakeCapsule(0.5f, 2.0f, 6, 1);
      break;
    case PrimitiveType::Plane:
      slot = MakePlane();
      break;
    case PrimitiveType::Quad:
      slot = MakeQuad();
      break;
    }
  }
  return slot;
}

std::shared_ptr<Mesh> Primitives::SharedByName(std::string_view name) {
  std::string lower;
  // tolower is undefined for negative values, which a plain char may hold.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "box" || lower == "cube") return Shared(PrimitiveType::Box);
  if (lower == "sphere") return Shared(PrimitiveType::Sphere);
  if (lower == "cylinder") return Shared(PrimitiveType::Cylinder);
  if (lower == "capsule") return Shared(PrimitiveType::Capsule);
  if (lower == "plane") return Shared(PrimitiveType::Plane);
  if (lower == "quad") return Shared(PrimitiveType::Quad);
  return nullptr;
}

} // namespace engine
