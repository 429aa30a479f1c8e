#pragma once
// A capsule collider: a cylinder with half-sphere caps, `height` long from
// cap tip to cap tip along `direction` (0 = X, 1 = Y, 2 = Z). The usual body
// of a character.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  void SetRadius(float value) {
    radius = value;
    ShapeChanged();
  }
  void SetHeight(float value) {
    height = value;
    ShapeChanged();
  }
  void SetDirection(int value) {
    direction = value;
    ShapeChanged();
  }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
  }

  FK_REFLECT_DERIVED(CapsuleCollider, Collider)
  FK_FIELD(radius)
  FK_FIELD(height)
  FK_FIELD(direction)
  FK_REFLECT_END
};

} // namespace engine
