#pragma once
// Riding: the ride action seats the character on a mount, which then moves
// from the rider's input (the mount steers itself, see Mount). While riding
// the character is busy, does not walk, has no collider and stands where the
// mount's seat is. The jump, action or cancel key, a long click near the
// mount or any right click gets off.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/world/mount.h"

#include <glm/vec3.hpp>

namespace Furrowkin {

class PlayerCharacter;
class Selectable;

class PlayerCharacterRide : public engine::Component {
public:
  // How near a mount must be to be ridden by RideNearest, and to be let go by a long click.
  static constexpr float kNearRange = 2.0f;

  FK_REFLECT(PlayerCharacterRide)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RideAnimal(Mount* animal);
  void RideNearest();
  void StopRide();
  bool IsRiding() const { return is_riding; }
  Mount* GetAnimal() const { return riding_animal.Get(); }
  PlayerCharacter* GetCharacter() const { return character.Get(); }

  // ---- the pointer while riding ----
  void OnClick(glm::vec3 pos, Selectable* select);
  void OnMouseHold(glm::vec3 pos);
  void OnLongClick(glm::vec3 pos);
  void OnRightClick(glm::vec3 pos, Selectable* select);

private:
  void Seat();

  engine::Handle<PlayerCharacter> character;
  engine::Handle<Mount> riding_animal;
  bool is_riding = false;
};

} // namespace Furrowkin
