#pragma once
// A door that opens and closes when used. While open its collider lets
// everything through; the animation flag "Open" follows it, and a `hinge`
// object, when the content gives one, swings round to show it. The open
// state is not saved: every visit starts with the door closed.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class Animator;
class Collider;
class GameObject;
} // namespace engine

namespace Furrowkin {

class PlayerCharacter;
class Selectable;

class Door : public engine::Component {
public:
  // ---- settings ----
  engine::Handle<engine::GameObject> hinge; // turned about its vertical while open
  float open_angle = 90.0f;                 // degrees
  float swing_speed = 240.0f;               // degrees per second

  FK_REFLECT(Door)
  FK_FIELD(hinge)
  FK_FIELD(open_angle)
  FK_FIELD(swing_speed)
  FK_REFLECT_END

  // ---- state ----
  engine::Handle<Selectable> select;
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::Collider> collide; // the first collider in the object or its children
  bool opened = false;

  void Start() override;
  void Update() override;

  // Toggles the door (the selectable's use event).
  void OnUse(PlayerCharacter* player);
  bool IsOpen() const { return opened; }

private:
  glm::quat closed_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float angle_ = 0.0f;
};

} // namespace Furrowkin
