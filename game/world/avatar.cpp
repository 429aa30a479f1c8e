#include "game/world/avatar.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include <algorithm>

namespace Furrowkin {

std::vector<Avatar*>& Avatar::Living() {
  static auto* living = new std::vector<Avatar*>();
  return *living;
}

Avatar::Avatar(PlayerCharacter* character) : character_(character) {
  Living().push_back(this);
}

Avatar::~Avatar() {
  std::vector<Avatar*>& living = Living();
  living.erase(std::remove(living.begin(), living.end(), this), living.end());
}

Avatar* Avatar::Of(const PlayerCharacter* character) {
  if (!character) return nullptr;
  for (Avatar* avatar : Living())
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
