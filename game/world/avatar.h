#pragma once
// The player character as the world sees it. World objects sit below the
// avatar, so a trigger or an attachment point that has to know whether a
// collider belongs to a player looks this base up among the collider's
// parents (a component look-up), and PlayerCharacter derives from it. An
// item or a coin that finds its taker by distance asks the list of avatars.

#include "engine/core/component.h"
#include "engine/core/instance_list.h"

#include <glm/vec3.hpp>

namespace Furrowkin {

class PlayerCharacter;

class Avatar : public engine::Component {
public:
  // The character this base belongs to (itself).
  virtual PlayerCharacter* Character() = 0;

  // The avatar on `object` or the nearest of its parents, as a character;
  // nullptr when there is none.
  static PlayerCharacter* CharacterInParent(const engine::GameObject& object);
  // The nearest avatar strictly closer than `range`, as a character; nullptr
  // when there is none.
  static PlayerCharacter* GetNearest(glm::vec3 pos, float range);

protected:
  // Join and leave the list of avatars; the character calls them as it joins
  // and leaves its own list of players, so both keep the same order.
  void JoinAvatars() { avatar_list.Add(this); }
  void LeaveAvatars() { avatar_list.Remove(this); }

private:
  static inline engine::InstanceList<Avatar> avatar_list;
};

} // namespace Furrowkin
