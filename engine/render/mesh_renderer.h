#pragma once
// Draws the mesh of the MeshFilter on its object with its material slots.

#include "engine/core/handle.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
  FK_REFLECT_DERIVED(MeshRenderer, Renderer)
  FK_REFLECT_END

  const Mesh* RenderMesh() const override;

private:
  mutable Handle<Component> filter_;
};

} // namespace engine
