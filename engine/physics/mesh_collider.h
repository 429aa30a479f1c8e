#pragma once
// A triangle-mesh collider for static scenery (terrain, floors, rocks). On an
// object that has a Rigidbody it moves with the body but does not push it.
// The mesh is given by code (SetMesh); a collider without one collides with
// nothing.

#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
  // Takes effect at the next physics step.
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
  }
  const CollisionMesh* Mesh() const { return mesh_.get(); }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    s.mesh = mesh_.get();
    return s;
  }
  std::shared_ptr<const CollisionMesh> SharedMesh() const override { return mesh_; }

  FK_REFLECT_DERIVED(MeshCollider, Collider)
  FK_REFLECT_END

private:
  std::shared_ptr<const CollisionMesh> mesh_;
};

} // namespace engine
