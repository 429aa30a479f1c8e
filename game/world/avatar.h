#pragma once
// The player character as the world sees it. World objects sit below the
// avatar, so a trigger or an attachment point that has to know whether a
// collider belongs to a player looks this base up among the collider's
// parents (a component look-up), and PlayerCharacter derives from it.

#include "engine/core/component.h"

namespace Furrowkin {

class PlayerCharacter;

class Avatar : public engine::Component {
public:
  // The character this base belongs to (itself).
  virtual PlayerCharacter* Character() = 0;

  // The avatar on `object` or the nearest of its parents, as a character;
  // nullptr when there is none.
  static PlayerCharacter* CharacterInParent(const engine::GameObject& object);
};

} // namespace Furrowkin
