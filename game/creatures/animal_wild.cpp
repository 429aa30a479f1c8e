#include "game/creatures/animal_wild.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/the_game.h"
#include "game/creatures/character.h"
#include "game/creatures/creature_senses.h"
#include "game/player/player_character.h"
#include "game/world/destructible.h"
#include "game/world/lure.h"
#include "game/world/selectable.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(AnimalWild)

namespace {

constexpr float kLureInterest = 8.0f;
constexpr float kHurtIgnoreTime = 2.0f;   // hits this soon after a state change bring no reaction
constexpr float kStuckRethinkTime = 1.0f; // a stuck attacker looks around again after this
constexpr float kDegToRad = 3.14159265f / 180.0f;

glm::vec3 Flat(glm::vec3 v) {
  return glm::vec3(v.x, 0.0f, v.z);
}

bool IsPaused() {
  const TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

} // namespace

// ---- lifecycle ----

void AnimalWild::Awake() {
  engine::GameObject& object = gameObject();
  character = engine::Handle<Character>(object.GetComponent<Character>());
  selectable = engine::Handle<Selectable>(object.GetComponent<Selectable>());
  destruct = engine::Handle<Destructible>(object.GetComponent<Destructible>());
  animator = engine::Handle<engine::Animator>(object.GetComponentInChildren<engine::Animator>());
  start_pos = transform().Position();
  state_timer = 99.0f; // the first wander move comes at once
  slow_update.Start();
  if (wander != WanderBehavior::None)
    transform().SetRotation(engine::mathf::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f));
}

void AnimalWild::Start() {
  // The spot it wanders about is where it stands once placed or restored.
  start_pos = transform().Position();
  wander_target = start_pos;
  if (subscribed_) return;
  subscribed_ = true;
  if (Character* mover = character.Get())
    mover->onAttack.AddListener(this, [this] {
      SetTrigger("Attack");
      onAttack.Invoke();
    });
  if (Destructible* destructible = destruct.Get()) {
    destructible->onDamaged.AddListener(this, [this] { OnDamaged(); });
    destructible->onDamagedBy.AddListener(this, [this](Destructible* by) { OnDamagedBy(by); });
    destructible->onDamagedByPlayer.AddListener(
        this, [this](PlayerCharacter* player) { OnDamagedPlayer(player); });
    destructible->onDeath.AddListener(this, [this] { OnDeath(); });
  }
}

void AnimalWild::FixedUpdate() {
  if (IsPaused()) return;
  bool idle = state == AnimalState::Wander || state == AnimalState::Dead;
  is_active =
      !idle || IsMoving() || IsNearView(transform().Position(), detect_range, selectable.Get());
}

void AnimalWild::Update() {
  engine::Animator* anim = animator.Get();
  bool paused = IsPaused();
  if (anim && anim->enabled() == paused) anim->SetEnabled(!paused);
  if (paused || state == AnimalState::Dead || behavior == AnimalBehavior::None || !is_active)
    return;
  Character* mover = character.Get();
  if (!mover) return;

  const float delta = engine::Time::DeltaTime();
  state_timer += delta;
  if (state != AnimalState::MoveTo)
    is_running = state == AnimalState::Escape || state == AnimalState::Attack;
  mover->move_speed = is_running ? run_speed : wander_speed;

  switch (state) {
  case AnimalState::Wander:
    if (state_timer > wander_interval && wander != WanderBehavior::None) {
      state_timer = engine::Random::Range(-1.0f, 1.0f);
      mover->MoveTo(FindWanderTarget());
    }
    if (mover->IsStuck()) mover->Stop();
    break;
  case AnimalState::Alerted: {
    engine::GameObject* target = GetTarget();
    if (!target) {
      mover->Stop();
      ChangeState(AnimalState::Wander);
      return;
    }
    mover->FaceTorward(target->transform().Position());
    if (state_timer > reaction_time) ReactToThreat();
    break;
  }
  case AnimalState::Escape: {
    engine::GameObject* target = GetTarget();
    if (!target) {
      StopAction();
      return;
    }
    if (!force_action && state_timer > action_duration) {
      float d = glm::length(Flat(target->transform().Position() - transform().Position()));
      if (d > detect_range) StopAction();
    }
    break;
  }
  case AnimalState::Attack: {
    engine::GameObject* target = GetTarget();
    if (!target) {
      StopAction();
      return;
    }
    if (!force_action && behavior != AnimalBehavior::VeryAggressive &&
        state_timer > action_duration) {
      float to_target = glm::distance(target->transform().Position(), transform().Position());
      float from_home = glm::distance(transform().Position(), start_pos);
      bool too_far = to_target > 2.0f * detect_range;
      bool strayed = wander == WanderBehavior::WanderNear &&
                     from_home > std::max(2.0f * detect_range, wander_range);
      if (too_far || strayed) {
        // Back to where it last meant to wander, at a walk.
        StopAction();
        MoveToTarget(wander_target, false);
      }
    }
    break;
  }
  case AnimalState::MoveTo:
    if (mover->HasReachedMoveTarget(mover->moving_threshold * 2.0f)) StopAction();
    break;
  case AnimalState::Dead:
    break;
  }

  if (slow_update.Tick(delta)) SlowUpdate();
  ShowGait(anim, IsMoving() && is_active, IsRunning() && is_active);
}

void AnimalWild::SlowUpdate() {
  Character* mover = character.Get();
  if (!mover) return;
  if (state == AnimalState::Wander) {
    bool watches = behavior == AnimalBehavior::Escape || behavior == AnimalBehavior::Aggressive ||
                   behavior == AnimalBehavior::VeryAggressive;
    if (!watches) return;
    DetectThreat(detect_range);
    if (GetTarget()) {
      mover->Stop();
      ChangeState(AnimalState::Alerted);
    }
  } else if (state == AnimalState::Attack) {
    if (mover->IsStuck() && !mover->IsAttacking() && state_timer > kStuckRethinkTime) {
      DetectThreat(detect_range);
      ReactToThreat();
    }
  }
}

// ---- orders ----

void AnimalWild::AttackTarget(PlayerCharacter* target) {
  if (target) TakeTarget(AnimalState::Attack, target, nullptr);
}

void AnimalWild::AttackTarget(Destructible* target) {
  if (target) TakeTarget(AnimalState::Attack, nullptr, target);
}

void AnimalWild::EscapeTarget(PlayerCharacter* target) {
  if (target) TakeTarget(AnimalState::Escape, target, nullptr);
}

void AnimalWild::EscapeTarget(Destructible* target) {
  if (target) TakeTarget(AnimalState::Escape, nullptr, target);
}

void AnimalWild::TakeTarget(AnimalState next, PlayerCharacter* player, Destructible* other) {
  ChangeState(next);
  player_target = engine::Handle<PlayerCharacter>(player);
  attack_target = engine::Handle<Destructible>(other);
  force_action = true;
  Character* mover = character.Get();
  if (!mover) return;
  engine::GameObject* object = player ? &player->gameObject() : &other->gameObject();
  if (next == AnimalState::Escape)
    mover->Escape(object);
  else if (player)
    mover->Attack(player);
  else
    mover->Attack(other);
}

void AnimalWild::MoveToTarget(glm::vec3 pos, bool run) {
  is_running = run;
  force_action = true;
  ChangeState(AnimalState::MoveTo);
  if (Character* mover = character.Get()) mover->MoveTo(pos);
}

void AnimalWild::StopAction() {
  if (Character* mover = character.Get()) mover->Stop();
  is_running = false;
  force_action = false;
  player_target.Reset();
  attack_target.Reset();
  ChangeState(AnimalState::Wander);
}

void AnimalWild::ChangeState(AnimalState next) {
  state = next;
  state_timer = 0.0f;
  lure_interest = kLureInterest;
}

void AnimalWild::Reset() {
  StopAction();
  if (Character* mover = character.Get()) mover->Reset();
  if (engine::Animator* anim = animator.Get()) anim->Rebind();
}

// ---- senses ----

bool AnimalWild::InView(glm::vec3 pos, float distance) const {
  return InViewCone(transform(), pos, distance, detect_angle, detect_360_range);
}

void AnimalWild::DetectThreat(float range) {
  const glm::vec3 pos = transform().Position();
  float best = range;
  for (PlayerCharacter* player : PlayerCharacter::GetAll()) {
    if (player->IsDead()) continue;
    float d = glm::distance(player->GetPosition(), pos);
    if (d < best && InView(player->GetPosition(), d)) {
      player_target = engine::Handle<PlayerCharacter>(player);
      attack_target.Reset();
      best = d;
    }
  }

  const Destructible* own = destruct.Get();
  const AttackTeam own_team = own ? own->target_team : AttackTeam::Neutral;
  const GroupData* own_group = own ? own->target_group : nullptr;
  const bool attacks = HasAttackBehavior();
  const bool flees = HasEscapeBehavior();
  const Selectable* self = selectable.Get();
  if (flees) {
    // Only a creature that can strike is a threat: the creatures are fewer
    // than the selectables, so they are the ones looked through.
    for (Character* hunter : Character::GetAll()) {
      if (!hunter->attack_enabled) continue; // most creatures never strike
      const Selectable* select = hunter->GetSelectable();
      if (!select || select == self || !select->IsActive()) continue;
      Destructible* other = hunter->GetDestructible();
      if (!other || other->IsDead() || other->target_group == own_group) continue;
      glm::vec3 other_pos = select->transform().Position();
      float d = glm::distance(other_pos, pos);
      if (d >= best || !InView(other_pos, d)) continue;
      attack_target = engine::Handle<Destructible>(other);
      player_target.Reset();
      best = d;
    }
    return;
  }
  if (!attacks) return;
  for (Selectable* select : Selectable::GetAllActive()) {
    if (select == self || &select->gameObject() == &gameObject()) continue;
    Destructible* other = select->GetDestructible<Destructible>();
    if (!other || other->IsDead()) continue;
    bool fights = other->target_team == AttackTeam::Enemy || other->target_team == AttackTeam::Ally;
    bool foe = other->target_team != own_team || other->target_group != own_group;
    if (!fights || !foe) continue;
    glm::vec3 other_pos = select->transform().Position();
    float d = glm::distance(other_pos, pos);
    if (d >= best || !InView(other_pos, d)) continue;
    attack_target = engine::Handle<Destructible>(other);
    player_target.Reset();
    best = d;
  }
}

void AnimalWild::ReactToThreat() {
  if (!GetTarget() || IsDead()) return;
  Character* mover = character.Get();
  if (HasAttackBehavior()) {
    ChangeState(AnimalState::Attack);
    if (!mover) return;
    if (PlayerCharacter* player = player_target.Get(); player && !player->IsDead())
      mover->Attack(player);
    else if (Destructible* other = attack_target.Get())
      mover->Attack(other);
  } else if (HasEscapeBehavior()) {
    ChangeState(AnimalState::Escape);
    if (mover) mover->Escape(GetTarget());
  }
}

glm::vec3 AnimalWild::FindWanderTarget() {
  const glm::vec3 pos = transform().Position();
  float r = engine::Random::Range(0.0f, wander_range);
  float a = engine::Random::Range(0.0f, 360.0f) * kDegToRad;
  glm::vec3 centre = wander == WanderBehavior::WanderFar ? pos : start_pos;
  wander_target = centre + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a));

  if (Lure* lure = Lure::GetNearestInRange(pos)) {
    glm::vec3 to = Flat(lure->transform().Position() - pos);
    float d = glm::length(to);
    glm::vec3 u = d > 0.0001f ? to / d : glm::vec3(0.0f);
    glm::vec3 lure_centre =
        lure_interest < 4.0f ? lure->transform().Position() : pos + u * d * 0.5f;
    float radius = std::clamp(lure_interest, 1.0f, std::max(wander_range, 1.0f));
    wander_target = lure_centre + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius;
    // Each move comes closer; after the closest one the pull starts over.
    float half = lure_interest * 0.5f;
    lure_interest = half <= 0.2f ? kLureInterest : half;
  }
  return wander_target;
}

engine::GameObject* AnimalWild::GetTarget() const {
  if (PlayerCharacter* player = player_target.Get(); player && !player->IsDead())
    return &player->gameObject();
  if (Destructible* other = attack_target.Get(); other && !other->IsDead())
    return &other->gameObject();
  return nullptr;
}

// ---- being hurt ----

void AnimalWild::OnDamagedPlayer(PlayerCharacter* player) {
  if (IsDead() || state_timer < kHurtIgnoreTime || !player) return;
  player_target = engine::Handle<PlayerCharacter>(player);
  attack_target.Reset();
  ReactToThreat();
}

void AnimalWild::OnDamagedBy(Destructible* attacker) {
  if (IsDead() || state_timer < kHurtIgnoreTime || !attacker) return;
  attack_target = engine::Handle<Destructible>(attacker);
  player_target.Reset();
  ReactToThreat();
}

void AnimalWild::OnDamaged() {
  if (IsDead()) return;
  onDamaged.Invoke();
  SetTrigger("Damaged");
}

void AnimalWild::OnDeath() {
  state = AnimalState::Dead;
  onDeath.Invoke();
  SetTrigger("Death");
}

void AnimalWild::SetTrigger(const char* name) {
  if (engine::Animator* anim = animator.Get()) anim->SetTrigger(name);
}

// ---- queries ----

bool AnimalWild::HasAttackBehavior() const {
  return behavior == AnimalBehavior::PassiveDefense || behavior == AnimalBehavior::Aggressive ||
         behavior == AnimalBehavior::VeryAggressive;
}

bool AnimalWild::HasEscapeBehavior() const {
  return behavior == AnimalBehavior::Escape || behavior == AnimalBehavior::PassiveEscape;
}

bool AnimalWild::IsMoving() const {
  const Character* mover = character.Get();
  return mover && mover->IsMoving();
}

std::string AnimalWild::GetUID() const {
  const Character* mover = character.Get();
  return mover ? mover->GetUID() : std::string();
}

} // namespace Furrowkin
