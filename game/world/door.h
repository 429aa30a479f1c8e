#pragma once
// A door that opens and closes when used. While open its collider lets
// everything through; the animation flag "Open" follows it. The open state is
// not saved: every visit starts with the door closed.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace Furrowkin {

class PlayerCharacter;
class Selectable;

class Door : public engine::Component {
public:
  FK_REFLECT(Door)
  FK_REFLECT_END

  // ---- state ----
  engine::Handle<Selectable> select;
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::Collider> collide; // the first collider in the object or its children
  bool opened = false;

  void Start() override;

  // Toggles the door (the selectable's use event).
  void OnUse(PlayerCharacter* player);
  bool IsOpen() const { return opened; }
};

} // namespace Furrowkin
