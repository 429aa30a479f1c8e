#pragma once
// Drives the avatar's animation controller from the character: whether it
// moves and how (along and across its facing), sleeps, crafts, fishes,
// rides, swims or climbs, and the one-shot animations that actions ask for
// (PlayerCharacter::TriggerAnim). An empty parameter name is never set.
//
// It listens to the events of the inventory (take), crafting (build),
// combat (attack, damaged, death) and jumping on its own object.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <string>

namespace engine {
class Animator;
}

namespace Furrowkin {

class PlayerCharacter;

class PlayerCharacterAnim : public engine::Component {
public:
  // ---- the parameter names ----
  std::string move_anim = "Move";
  std::string move_side_x = "MoveX";
  std::string move_side_z = "MoveZ";
  std::string attack_anim = "Attack";
  std::string attack_speed = "AttackSpeed";
  std::string take_anim = "Take";
  std::string craft_anim = "Craft";
  std::string build_anim = "Build";
  std::string use_anim = "Use";
  std::string damaged_anim = "Damaged";
  std::string death_anim = "Death";
  std::string sleep_anim = "Sleep";
  std::string fish_anim = "Fish";
  std::string dig_anim = "Dig";
  std::string water_anim = "Water";
  std::string hoe_anim = "Hoe";
  std::string ride_anim = "Ride";
  std::string swim_anim = "Swim";
  std::string climb_anim = "Climb";

  FK_REFLECT(PlayerCharacterAnim)
  FK_FIELD(move_anim)
  FK_FIELD(move_side_x)
  FK_FIELD(move_side_z)
  FK_FIELD(attack_anim)
  FK_FIELD(attack_speed)
  FK_FIELD(take_anim)
  FK_FIELD(craft_anim)
  FK_FIELD(build_anim)
  FK_FIELD(use_anim)
  FK_FIELD(damaged_anim)
  FK_FIELD(death_anim)
  FK_FIELD(sleep_anim)
  FK_FIELD(fish_anim)
  FK_FIELD(dig_anim)
  FK_FIELD(water_anim)
  FK_FIELD(hoe_anim)
  FK_FIELD(ride_anim)
  FK_FIELD(swim_anim)
  FK_FIELD(climb_anim)
  FK_REFLECT_END

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- setting parameters (nothing for an empty name) ----
  void SetAnimBool(const std::string& id, bool value);
  void SetAnimFloat(const std::string& id, float value);
  void SetAnimTrigger(const std::string& id);

  // ---- event handlers ----
  void OnTake() { SetAnimTrigger(take_anim); }
  void OnBuild() { SetAnimTrigger(build_anim); }
  void OnDamaged() { SetAnimTrigger(damaged_anim); }
  void OnDeath() { SetAnimTrigger(death_anim); }

  // The name held in that field of the character's animation settings; ""
  // for a character without them.
  static std::string AnimName(const PlayerCharacter* character,
                              std::string PlayerCharacterAnim::*field);
  // `anim_name` is the equipped weapon's own attack animation ("" for the
  // default one); `speed` the combat's attack animation speed.
  void OnAttack(const std::string& anim_name, float speed);

  engine::Animator* GetAnimator() const;

private:
  void ListenToInventoryAndCraft();

  engine::Handle<PlayerCharacter> character_;
  engine::Handle<engine::Animator> animator_;
};

} // namespace Furrowkin
