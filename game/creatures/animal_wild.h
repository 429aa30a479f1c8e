#pragma once
// Wild animals: they wander, watch for threats in a view cone and, by their
// temperament, ignore, flee from or attack the player and other creatures.
// An attacker gives up a chase that went too far or lasted too long (unless
// it is very aggressive) and walks back; a lure nearby draws each wander move
// closer to it. Movement goes through the animal's Character, hit points
// through its Destructible. Nothing of this is saved: the Character keeps its
// place and the Destructible its hit points.
//
// An idle animal far from the camera's target does nothing until the player
// comes near.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/creatures/slow_update.h"
#include "game/creatures/wander_behavior.h"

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
class Selectable;

enum class AnimalState : int32_t {
  Wander = 0,
  Alerted = 2,
  Escape = 4,
  Attack = 6,
  MoveTo = 10,
  Dead = 20,
};
FK_ENUM(AnimalState, Wander, Alerted, Escape, Attack, MoveTo, Dead)

// How an animal meets a threat.
enum class AnimalBehavior : int32_t {
  None = 0,            // does nothing at all, not even wander
  Escape = 5,          // looks for threats and flees
  PassiveEscape = 10,  // flees once hurt
  PassiveDefense = 15, // fights back once hurt
  Aggressive = 20,     // looks for threats and attacks
  VeryAggressive = 25, // attacks and never gives up the chase
};
FK_ENUM(AnimalBehavior, None, Escape, PassiveEscape, PassiveDefense, Aggressive, VeryAggressive)

class AnimalWild : public engine::Component {
public:
  // ---- settings ----
  WanderBehavior wander = WanderBehavior::WanderNear;
  AnimalBehavior behavior = AnimalBehavior::PassiveEscape;
  float wander_speed = 2.0f;     // walking
  float run_speed = 5.0f;        // fleeing or attacking
  float wander_range = 10.0f;    // radius of wander targets
  float wander_interval = 10.0f; // seconds between wander moves
  float detect_range = 5.0f;
  float detect_angle = 360.0f;   // full width of the view cone, degrees
  float detect_360_range = 1.0f; // noticed in every direction within this
  float reaction_time = 0.5f;    // seconds between noticing and reacting
  float action_duration = 10.0f; // least time a flight or an attack lasts

  FK_REFLECT(AnimalWild)
  FK_FIELD(wander)
  FK_FIELD(behavior)
  FK_FIELD(wander_speed)
  FK_FIELD(run_speed)
  FK_FIELD(wander_range)
  FK_FIELD(wander_interval)
  FK_FIELD(detect_range)
  FK_FIELD(detect_angle)
  FK_FIELD(detect_360_range)
  FK_FIELD(reaction_time)
  FK_FIELD(action_duration)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<> onAttack;
  engine::Event<> onDamaged;
  engine::Event<> onDeath;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // ---- orders ----
  void AttackTarget(PlayerCharacter* target);
  void AttackTarget(Destructible* target);
  void EscapeTarget(PlayerCharacter* target);
  void EscapeTarget(Destructible* target);
  void MoveToTarget(glm::vec3 pos, bool run);
  void StopAction();
  void ChangeState(AnimalState state);
  void Reset();

  // ---- senses ----
  // The nearest threat within `range` becomes the target (players first).
  void DetectThreat(float range);
  void ReactToThreat();
  glm::vec3 FindWanderTarget();
  engine::GameObject* GetTarget() const;

  // ---- queries ----
  bool HasAttackBehavior() const;
  bool HasEscapeBehavior() const;
  bool IsDead() const { return state == AnimalState::Dead; }
  bool IsActive() const { return is_active; }
  bool IsMoving() const;
  bool IsRunning() const { return IsMoving() && is_running; }
  std::string GetUID() const;
  AnimalState GetState() const { return state; }

  // ---- run-time state ----
  AnimalState state = AnimalState::Wander;
  engine::Handle<Character> character;
  engine::Handle<Selectable> selectable;
  engine::Handle<Destructible> destruct;
  engine::Handle<engine::Animator> animator;
  glm::vec3 start_pos{0.0f};
  engine::Handle<PlayerCharacter> player_target;
  engine::Handle<Destructible> attack_target;
  glm::vec3 wander_target{0.0f};
  bool is_running = false;
  bool is_active = true;
  bool force_action = false;
  float state_timer = 0.0f;
  SlowUpdateTimer slow_update;
  float lure_interest = 8.0f;

private:
  void SlowUpdate();
  bool InView(glm::vec3 pos, float distance) const;
  void TakeTarget(AnimalState next, PlayerCharacter* player, Destructible* other);
  void SetTrigger(const char* name);
  void OnDamagedBy(Destructible* attacker);
  void OnDamagedPlayer(PlayerCharacter* player);
  void OnDamaged();
  void OnDeath();
  bool subscribed_ = false;
};

} // namespace Furrowkin
