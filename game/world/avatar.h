#pragma once
// The player character as the world sees it. World objects sit below the
// avatar, so a trigger or an attachment point that has to know whether a
// collider belongs to a player looks this base up among the collider's
// parents (a component look-up), and PlayerCharacter derives from it. An
// item or a coin that finds its taker by distance asks the list of avatars;
// a selectable asks the avatar of the character using it for its number,
// reach and position.

#include "engine/core/component.h"
#include "engine/core/instance_list.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class PlayerCharacter;

class Avatar : public engine::Component {
public:
  // `character` is the character deriving from this base (itself).
  explicit Avatar(PlayerCharacter* character);
  ~Avatar() override;

  PlayerCharacter* Character() const { return character_; }
  // What a selectable asks of its user: the player's number, how far it
  // reaches beyond a selectable's own use range, and where it stands.
  virtual int PlayerId() const = 0;
  virtual float InteractRange() const = 0;
  virtual glm::vec3 Position() const = 0;
  // What a ghost being placed asks of its builder: where it faces, the centre
  // of its collider, whether its player steers with a gamepad, and how much
  // farther than a buildable's own distance it may build.
  virtual glm::vec3 Facing() const = 0;
  virtual glm::vec3 ColliderCenter() const = 0;
  virtual bool UsesGamepad() const = 0;
  virtual float BuildRangeBonus() const = 0;

  // The base of a living character (the world passes characters on as
  // PlayerCharacter*, a class it does not see); nullptr for none.
  static Avatar* Of(const PlayerCharacter* character);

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
  PlayerCharacter* character_;
  // From construction to destruction; never freed, so an avatar destroyed as
  // the program ends still finds it.
  static std::vector<Avatar*>& Living();
};

} // namespace Furrowkin
