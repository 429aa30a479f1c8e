#include "game/world/avatar.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Furrowkin {

PlayerCharacter* Avatar::CharacterInParent(const engine::GameObject& object) {
  Avatar* avatar = object.GetComponentInParent<Avatar>();
  return avatar ? avatar->Character() : nullptr;
}

PlayerCharacter* Avatar::GetNearest(glm::vec3 pos, float range) {
  Avatar* avatar = avatar_list.GetNearest(pos, range);
  return avatar ? avatar->Character() : nullptr;
}

} // namespace Furrowkin
