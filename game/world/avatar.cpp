#include "game/world/avatar.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include <algorithm>

namespace Furrowkin {

Avatar::Avatar(PlayerCharacter* character) : character_(character) {
  living_.push_back(this);
}

Avatar::~Avatar() {
  living_.erase(std::remove(living_.begin(), living_.end(), this), living_.end());
}

Avatar* Avatar::Of(const PlayerCharacter* character) {
  if (!character) return nullptr;
  for (Avatar* avatar : living_)
    if (avatar->character_ == character) return avatar;
  return nullptr;
}

PlayerCharacter* Avatar::CharacterInParent(const engine::GameObject& object) {
  Avatar* avatar = object.GetComponentInParent<Avatar>();
  return avatar ? avatar->Character() : nullptr;
}

PlayerCharacter* Avatar::GetNearest(glm::vec3 pos, float range) {
  Avatar* avatar = avatar_list.GetNearest(pos, range);
  return avatar ? avatar->Character() : nullptr;
}

} // namespace Furrowkin
