#pragma once
// A box collider: `size` (full size along the object's axes) around `center`.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
  glm::vec3 size{1.0f};

  void SetSize(glm::vec3 value) {
    size = value;
    ShapeChanged();
  }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
  }

  FK_REFLECT_DERIVED(BoxCollider, Collider)
  FK_FIELD(size)
  FK_REFLECT_END
};

} // namespace engine
