#include "game/player/player_character_anim.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/type_registry.h"
#include "game/core/the_game.h"
#include "game/player/player_character.h"
#include "game/player/player_character_combat.h"
#include "game/player/player_character_craft.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterAnim)

void PlayerCharacterAnim::Awake() {
  character_ = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
  animator_ =
      engine::Handle<engine::Animator>(gameObject().GetComponentInChildren<engine::Animator>());
  // With no animator there is nothing to poll for. The setters test the handle themselves, so a
  // handler called on a disabled component still does nothing.
  if (!animator_.Get()) SetEnabled(false);
}

void PlayerCharacterAnim::Start() {
  if (PlayerCharacter* character = character_.Get())
    character->onTriggerAnim.AddListener(
        this, [this](const std::string& anim, float) { SetAnimTrigger(anim); });
  if (auto* combat = gameObject().GetComponent<PlayerCharacterCombat>()) {
    combat->onDeath.AddListener(this, [this] { OnDeath(); });
    combat->onDamaged.AddListener(this, [this] { OnDamaged(); });
    combat->onAttack.AddListener(this, [this, combat](Destructible*, bool) {
      OnAttack(std::string(), combat->GetAttackAnimSpeed());
    });
  }
}

void PlayerCharacterAnim::Update() {
  PlayerCharacter* character = character_.Get();
  engine::Animator* animator = animator_.Get();
  if (!character || !animator) return;

  TheGame* game = TheGame::Get();
  // The figure holds still behind the pause menu.
  animator->SetEnabled(!(game && game->IsPausedByPlayer()));
  bool paused_by_script = game && game->IsPausedByScript();

  auto* craft = character->gameObject().GetComponent<PlayerCharacterCraft>();
  bool crafting = craft && craft->IsCrafting();
  SetAnimBool(move_anim, !paused_by_script && character->IsMoving());
  SetAnimBool(craft_anim, !paused_by_script && crafting);
  SetAnimBool(sleep_anim, character->IsSleeping());
  SetAnimBool(fish_anim, character->IsFishing());
  SetAnimBool(ride_anim, character->IsRiding());
  SetAnimBool(swim_anim, character->IsSwimming());
  SetAnimBool(climb_anim, character->IsClimbing());

  // The movement across (x) and along (z) the way the character faces.
  glm::vec3 m = character->GetMoveNormalized();
  float amount = glm::length(m);
  float angle = amount > 0.0f
                    ? engine::mathf::SignedAngle(character->GetFacing(), m, engine::mathf::kUp) *
                          engine::mathf::kDeg2Rad
                    : 0.0f;
  SetAnimFloat(move_side_x, amount * std::sin(angle));
  SetAnimFloat(move_side_z, amount * std::cos(angle));
}

void PlayerCharacterAnim::SetAnimBool(const std::string& id, bool value) {
  if (engine::Animator* animator = GetAnimator(); animator && !id.empty())
    animator->SetBool(id, value);
}

void PlayerCharacterAnim::SetAnimFloat(const std::string& id, float value) {
  if (engine::Animator* animator = GetAnimator(); animator && !id.empty())
    animator->SetFloat(id, value);
}

void PlayerCharacterAnim::SetAnimTrigger(const std::string& id) {
  if (engine::Animator* animator = GetAnimator(); animator && !id.empty()) animator->SetTrigger(id);
}

void PlayerCharacterAnim::OnAttack(const std::string& anim_name, float speed) {
  SetAnimFloat(attack_speed, speed);
  // The speed is set first so that it is in place when the trigger starts the attack.
  SetAnimTrigger(anim_name.empty() ? attack_anim : anim_name);
}

std::string PlayerCharacterAnim::AnimName(const PlayerCharacter* character,
                                          std::string PlayerCharacterAnim::*field) {
  const auto* anim =
      character ? character->gameObject().GetComponent<PlayerCharacterAnim>() : nullptr;
  return anim ? anim->*field : std::string();
}

engine::Animator* PlayerCharacterAnim::GetAnimator() const {
  return animator_.Get();
}

} // namespace Furrowkin
