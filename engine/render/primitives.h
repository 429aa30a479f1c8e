#pragma once
// The built-in shapes, sized like the usual editor primitives: a 1 m box, a
// sphere 1 m across, a cylinder and a capsule 2 m tall and 1 m across
// (centred on the origin), a 10 x 10 m plane facing up and a 1 m quad facing
// -Z (toward a camera looking along +Z). Each call for a shared primitive
// returns the same mesh; Make* builds a new one the caller may change.

#include "engine/render/mesh.h"

#include <memory>
#include <string_view>

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad };

class Primitives {
public:
  static std::shared_ptr<Mesh> Shared(PrimitiveType type);
  // "Box" (also "Cube"), "Sphere", "Cylinder", "Capsule", "Plane", "Quad",
  // any case; nullptr for another name.
  static std::shared_ptr<Mesh> SharedByName(std::string_view name);

  static std::shared_ptr<Mesh> MakeBox(glm::vec3 size = glm::vec3(1.0f));
  static std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 2.0f,
                                            int segments = 24);
  static std::shared_ptr<Mesh> MakeCapsule(float radius = 0.5f, float height = 2.0f,
                                           int segments = 24, int cap_rings = 8);
  static std::shared_ptr<Mesh> MakePlane(float size = 10.0f, int cells = 10);
  static std::shared_ptr<Mesh> MakeQuad(float size = 1.0f);
};

} // namespace engine
