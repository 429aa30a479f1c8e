/*
 * Finds the mesh to draw through the object's MeshFilter, remembering the filter in a handle and
 * looking it up again when that yields nothing or belongs to another object.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace engine {

FK_COMPONENT(MeshRenderer)

const Mesh* MeshRenderer::RenderMesh() const {
  auto* filter = static_cast<MeshFilter*>(filter_.Get());
  if (!filter || &filter->gameObject() != &gameObject()) {
    filter = gameObject().GetComponent<MeshFilter>();
    filter_ = Handle<Component>(filter);
  }
  return filter ? filter->GetMesh().get() : nullptr;
}

} // namespace engine
