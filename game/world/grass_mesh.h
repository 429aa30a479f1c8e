#pragma once
// Flat procedural meshes that grass materials are drawn on, built when the
// object is created (and again by RefreshMesh), both named "GrassMesh":
//
//   GrassCircle  a disc of `radius`: a centre vertex and `precision` + 1
//                spokes (the last repeats the first, for the texture seam)
//                of radius / spacing rings each
//   GrassMesh    a width x height grid of cells `spacing` apart, centred
//
// Ring and cell counts are rounded to the nearest whole number, halves to
// even. Normals point up; texture coordinates span the shape. Too small a
// size, spacing or precision gives an empty mesh.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <memory>

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace engine

namespace Furrowkin {

class GrassCircle : public engine::Component {
public:
  float radius = 1.0f;
  float spacing = 1.0f;
  int precision = 10;

  FK_REFLECT(GrassCircle)
  FK_FIELD(radius)
  FK_FIELD(spacing)
  FK_FIELD(precision)
  FK_REFLECT_END

  engine::Handle<engine::MeshRenderer> render;
  std::shared_ptr<engine::Mesh> mesh;

  void Awake() override;
  void RefreshMesh();
  static std::shared_ptr<engine::Mesh> CreateMesh(float radius, float spacing, int precision);
};

class GrassMesh : public engine::Component {
public:
  float width = 1.0f;
  float height = 1.0f;
  float spacing = 1.0f;

  FK_REFLECT(GrassMesh)
  FK_FIELD(width)
  FK_FIELD(height)
  FK_FIELD(spacing)
  FK_REFLECT_END

  engine::Handle<engine::MeshRenderer> render;
  std::shared_ptr<engine::Mesh> mesh;

  void Awake() override;
  void RefreshMesh();
  static std::shared_ptr<engine::Mesh> CreateMesh(float width, float height, float spacing);
};

} // namespace Furrowkin
