#pragma once
// Holds the mesh a MeshRenderer on the same object draws. Content names it
// by `mesh`: a built-in shape ("Box", "Sphere", "Cylinder", "Capsule",
// "Plane", "Quad") or a model file under the content folder
// ("meshes/tree.gltf"). Code sets a mesh built at run time with SetMesh,
// which names it by a run-time key, so a copy of the object shares it.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <memory>
#include <string>

namespace engine {

class Mesh;

class MeshFilter : public Component {
public:
  std::string mesh; // what content names; resolved on first use

  FK_REFLECT(MeshFilter)
  FK_FIELD(mesh)
  FK_REFLECT_END

  // The mesh drawn (the named one once resolved); nullptr when none.
  const std::shared_ptr<Mesh>& GetMesh() const;
  void SetMesh(std::shared_ptr<Mesh> m);

private:
  mutable std::shared_ptr<Mesh> mesh_;
  mutable std::string resolved_name_;
};

} // namespace engine
