#include "engine/render/mesh_filter.h"

#include "engine/core/type_registry.h"
#include "engine/render/mesh.h"
#include "engine/render/model_loader.h"

namespace engine {

FK_COMPONENT(MeshFilter)

const std::shared_ptr<Mesh>& MeshFilter::GetMesh() const {
  // The name changed since (content set it, or code set a new name).
  if (mesh != resolved_name_) {
    resolved_name_ = mesh;
    mesh_ = mesh.empty() ? nullptr : ModelLoader::LoadMesh(mesh);
  }
  return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  mesh = ModelLoader::NameFor(mesh_);
  resolved_name_ = mesh;
}

} // namespace engine
