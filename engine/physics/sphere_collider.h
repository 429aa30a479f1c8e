#pragma once
// A sphere collider of `radius` around `center` (scaled by the largest axis
// of the object's scale).

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
  float radius = 0.5f;

  void SetRadius(float value) {
    radius = value;
    ShapeChanged();
  }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
  }

  FK_REFLECT_DERIVED(SphereCollider, Collider)
  FK_FIELD(radius)
  FK_REFLECT_END
};

} // namespace engine
