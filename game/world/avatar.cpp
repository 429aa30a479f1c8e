#include "game/world/avatar.h"

#include "engine/core/game_object.h"

namespace Furrowkin {

PlayerCharacter* Avatar::CharacterInParent(const engine::GameObject& object) {
  Avatar* avatar = object.GetComponentInParent<Avatar>();
  return avatar ? avatar->Character() : nullptr;
}

} // namespace Furrowkin
