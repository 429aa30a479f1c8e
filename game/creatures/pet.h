#pragma once
// An animal the player can tame. Once tamed it belongs to one player: it
// follows its master (or stays put when told), attacks enemies near the
// master, digs up dig spots near the master and reacts to being petted. It
// drives its Character.
//
// The master's id lives in the record under the pet's "_master" value, and
// a tamed pet has a trained-character record, so it comes back wherever its
// scene loads; the master's player record lists it. An animal placed by the
// scene gets a new identifier when tamed and the scene's copy is marked
// removed. A pet that dies leaves its master's list.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace Furrowkin {

class Character;
class Destructible;
class PlayerCharacter;
class UniqueID;

enum class PetState : int32_t {
  Idle = 0,
  Follow = 2,
  Attack = 5,
  Dig = 8,
  Pet = 10, // being petted
  MoveTo = 15,
  Dead = 20,
};
FK_ENUM(PetState, Idle, Follow, Attack, Dig, Pet, MoveTo, Dead)

class Pet : public engine::Component {
public:
  static constexpr const char* kMasterTag = "master";

  // ---- settings ----
  float follow_range = 3.0f; // follows when the master is farther
  float detect_range = 5.0f; // enemies and dig spots; how near the master must be
  float wander_range = 4.0f; // idle wandering; 0.1 or less: none
  float action_duration = 10.0f;
  bool can_attack = false;
  bool can_dig = false;

  FK_REFLECT(Pet)
  FK_FIELD(follow_range)
  FK_FIELD(detect_range)
  FK_FIELD(wander_range)
  FK_FIELD(action_duration)
  FK_FIELD(can_attack)
  FK_FIELD(can_dig)
  FK_REFLECT_END

  engine::Event<> onAttack;
  engine::Event<> onDamaged;
  engine::Event<> onDeath;
  engine::Event<> onPet; // for listeners; the pet itself does not raise it

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void TamePet(PlayerCharacter* player);
  void UntamePet();
  void Follow();
  void StopFollow();
  void PetPet();
  void AttackTarget(Destructible* target);
  void MoveToTarget(glm::vec3 pos);
  void StopAction();
  void ChangeState(PetState state);
  void DetectAction();

  bool HasMaster() const { return master_player >= 0; }
  int GetMasterID() const { return master_player; }
  PlayerCharacter* GetMaster() const;
  bool PlayerIsFar(float distance) const;
  bool IsFollow() const { return follow; }
  bool IsMoving() const;
  bool IsDead() const { return state == PetState::Dead; }
  PetState GetState() const { return state; }
  std::string GetUID() const;
  Character* GetCharacter() const;
  Destructible* GetAttackTarget() const;
  engine::GameObject* GetActionTarget() const;

  // Every live pet.
  static const std::vector<Pet*>& GetAll();

private:
  void UpdateIdle();
  void UpdateFollow();
  void UpdateDig(float dt);
  void UpdateAttack();
  void OnAttack();
  void OnTakeDamage();
  void OnKill();
  void SetTrigger(const char* name);
  void SaveMaster();

  engine::Handle<Character> character;
  engine::Handle<Destructible> destruct;
  engine::Handle<UniqueID> unique_id;
  engine::Handle<engine::Animator> animator;
  PetState state = PetState::Idle;
  glm::vec3 start_pos{0.0f};
  engine::Handle<Destructible> attack_target;
  engine::Handle<engine::GameObject> action_target;
  glm::vec3 wander_target{0.0f};
  int master_player = -1;
  bool follow = false;
  float state_timer = 0.0f;
  bool force_action = false;
  bool digging = false; // the dig at the current spot has started
  float dig_timer = 0.0f;
  bool first_frame = true;
};

} // namespace Furrowkin
