#include "game/creatures/pet.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_list.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/player_character_data.h"
#include "game/core/player_data.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/creatures/character.h"
#include "game/crops/dig_spot.h"
#include "game/data/character_data.h"
#include "game/player/player_character.h"
#include "game/world/destructible.h"
#include "game/world/selectable.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Pet)

namespace {

constexpr float kIdleFollowDelay = 2.0f;
constexpr float kWanderDelay = 5.0f;
constexpr float kPetTime = 2.0f;
constexpr float kDigReach = 1.0f;
constexpr float kDigTime = 1.0f; // game seconds from the start of the dig to the spot's end
constexpr float kDigGiveUp = 10.0f;
constexpr float kTargetTooHigh = 10.0f;

engine::InstanceList<Pet>& PetList() {
  static engine::InstanceList<Pet> list;
  return list;
}

bool IsPaused() {
  const TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

} // namespace

const std::vector<Pet*>& Pet::GetAll() {
  return PetList().All();
}

void Pet::Awake() {
  PetList().Add(this);
  character = engine::Handle<Character>(gameObject().GetComponent<Character>());
  destruct = engine::Handle<Destructible>(gameObject().GetComponent<Destructible>());
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
  animator =
      engine::Handle<engine::Animator>(gameObject().GetComponentInChildren<engine::Animator>());
  start_pos = wander_target = transform().Position();
  if (Character* c = character.Get()) c->onAttack.AddListener(this, [this] { OnAttack(); });
  if (Destructible* d = destruct.Get()) {
    d->onDamaged.AddListener(this, [this] { OnTakeDamage(); });
    d->onDeath.AddListener(this, [this] { OnKill(); });
  }
  float heading = engine::Random::Range(0.0f, 360.0f);
  transform().SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void Pet::OnDestroy() {
  PetList().Remove(this);
}

void Pet::Start() {
  // A scene-placed pet that was tamed (and so removed here) is destroyed by
  // its Character; only the master is read back.
  const PlayerData* record = PlayerData::Get();
  std::string key = character.Get() ? character.Get()->GetSubUID(kMasterTag) : std::string();
  if (record && !key.empty() && record->HasCustomInt(key)) {
    master_player = record->GetCustomInt(key);
    if (master_player >= 0) {
      StopAction();
      follow = true;
      ChangeState(PetState::Follow);
    }
  }
}

std::string Pet::GetUID() const {
  const Character* c = character.Get();
  return c ? c->GetUID() : std::string();
}

Character* Pet::GetCharacter() const {
  return character.Get();
}

Destructible* Pet::GetAttackTarget() const {
  return attack_target.Get();
}

engine::GameObject* Pet::GetActionTarget() const {
  return action_target.Get();
}

PlayerCharacter* Pet::GetMaster() const {
  return HasMaster() ? PlayerCharacter::Get(master_player) : nullptr;
}

bool Pet::PlayerIsFar(float distance) const {
  const PlayerCharacter* master = GetMaster();
  return master && glm::distance(master->GetPosition(), transform().Position()) > distance;
}

bool Pet::IsMoving() const {
  const Character* c = character.Get();
  return c && c->IsMoving();
}

void Pet::SaveMaster() {
  PlayerData* record = PlayerData::Get();
  const Character* c = character.Get();
  if (record && c && c->HasUID()) record->SetCustomInt(c->GetSubUID(kMasterTag), master_player);
}

// ---- orders ----

void Pet::TamePet(PlayerCharacter* player) {
  Character* c = character.Get();
  UniqueID* uid = unique_id.Get();
  PlayerData* record = PlayerData::Get();
  if (!player || !c || !c->data || HasMaster() || !uid || !uid->HasUID() || !record) return;
  PetPet();
  follow = true;
  if (!c->SaveData()) {
    // A scene-placed animal becomes a trained one under a new identifier;
    // the scene's copy is gone for good.
    std::string old_uid = uid->unique_id;
    std::shared_ptr<TrainedCharacterData> trained = record->AddCharacter(
        c->data->id, c->current_scene, transform().Position(), transform().Rotation());
    uid->SetUID(trained->uid);
    c->was_spawned = true;
    record->RemoveObject(old_uid);
  }
  master_player = player->player_id;
  if (PlayerCharacterData* data = player->Data()) data->AddPet(uid->unique_id, c->data->id);
  SaveMaster();
}

void Pet::UntamePet() {
  const Character* c = character.Get();
  if (!HasMaster() || !c || !c->HasUID()) return;
  StopAction();
  PlayerData* record = PlayerData::Get();
  if (PlayerCharacterData* data = record ? record->GetPlayerCharacter(master_player) : nullptr)
    data->RemovePet(c->GetUID());
  master_player = -1;
  SaveMaster();
}

void Pet::Follow() {
  if (!HasMaster()) return;
  StopAction();
  follow = true;
  ChangeState(PetState::Follow);
}

void Pet::StopFollow() {
  follow = false;
  StopAction();
}

void Pet::PetPet() {
  StopAction();
  ChangeState(PetState::Pet);
  SetTrigger("Pet");
}

void Pet::AttackTarget(Destructible* target) {
  if (!target) return;
  attack_target = engine::Handle<Destructible>(target);
  force_action = true;
  if (Character* c = character.Get()) c->Attack(target);
  ChangeState(PetState::Attack);
}

void Pet::MoveToTarget(glm::vec3 pos) {
  force_action = true;
  attack_target.Reset();
  action_target.Reset();
  ChangeState(PetState::MoveTo);
  if (Character* c = character.Get()) c->MoveTo(pos);
}

void Pet::StopAction() {
  if (Character* c = character.Get()) c->Stop();
  attack_target.Reset();
  action_target.Reset();
  force_action = false;
  digging = false;
  state = PetState::Idle;
  state_timer = 0.0f;
}

void Pet::ChangeState(PetState next) {
  state = next;
  state_timer = 0.0f;
}

void Pet::DetectAction() {
  const PlayerCharacter* master = GetMaster();
  if (!master || PlayerIsFar(detect_range)) return;
  glm::vec3 pos = transform().Position();
  for (Selectable* select : Selectable::GetAllActive()) {
    if (!select || &select->gameObject() == &gameObject()) continue;
    if (glm::distance(select->GetPosition(), pos) >= detect_range) continue;
    Destructible* target = select->GetDestructible<Destructible>();
    if (can_attack && target && !target->IsDead() && target->target_team == AttackTeam::Enemy &&
        !target->required_item) {
      attack_target = engine::Handle<Destructible>(target);
      if (Character* c = character.Get()) c->Attack(target);
      ChangeState(PetState::Attack);
      return;
    }
    DigSpot* spot = can_dig ? select->gameObject().GetComponent<DigSpot>() : nullptr;
    if (spot) {
      action_target = engine::Handle<engine::GameObject>(&spot->gameObject());
      digging = false;
      ChangeState(PetState::Dig);
      if (Character* c = character.Get()) c->MoveTo(spot->transform().Position());
      return;
    }
  }
}

// ---- every frame ----

void Pet::Update() {
  if (IsPaused() || state == PetState::Dead) return;
  float dt = engine::Time::DeltaTime();
  state_timer += dt;
  switch (state) {
  case PetState::Idle:
    UpdateIdle();
    break;
  case PetState::Follow:
    UpdateFollow();
    break;
  case PetState::Dig:
    UpdateDig(dt);
    break;
  case PetState::Attack:
    UpdateAttack();
    break;
  case PetState::MoveTo:
    if (Character* c = character.Get(); c && c->HasReachedMoveTarget()) StopAction();
    break;
  case PetState::Pet:
    if (state_timer > kPetTime) ChangeState(HasMaster() ? PetState::Follow : PetState::Idle);
    break;
  case PetState::Dead:
    break;
  }
  if (engine::Animator* anim = animator.Get()) anim->SetBool("Move", IsMoving());
}

void Pet::UpdateIdle() {
  Character* c = character.Get();
  if (state_timer > kIdleFollowDelay && follow && HasMaster()) {
    ChangeState(PetState::Follow);
  } else if (state_timer > kWanderDelay && wander_range > 0.1f) {
    state_timer = engine::Random::Range(-1.0f, 1.0f);
    float r = engine::Random::Range(0.0f, wander_range);
    float a = glm::radians(engine::Random::Range(0.0f, 360.0f));
    wander_target = transform().Position() + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a));
    if (c) c->MoveTo(wander_target);
  }
  if (c && c->IsStuck()) c->Stop();
}

void Pet::UpdateFollow() {
  Character* c = character.Get();
  PlayerCharacter* master = GetMaster();
  if (master && c && !c->IsMoving() && PlayerIsFar(follow_range)) c->Follow(&master->gameObject());
  if (!follow) {
    ChangeState(PetState::Idle);
    return;
  }
  DetectAction();
}

void Pet::UpdateDig(float dt) {
  engine::GameObject* target = action_target.Get();
  Character* c = character.Get();
  if (!target || !c) {
    StopAction();
    return;
  }
  glm::vec3 spot = target->transform().Position();
  if (!digging && glm::distance(transform().Position(), spot) < kDigReach) {
    // Once per arrival: stop, face the spot and dig.
    c->Stop();
    c->FaceTorward(spot);
    SetTrigger("Dig");
    digging = true;
    dig_timer = 0.0f;
  }
  if (digging) {
    dig_timer += dt;
    if (dig_timer >= kDigTime) {
      if (target->GetComponent<DigSpot>())
        if (auto* d = target->GetComponent<Destructible>(); d && !d->IsDead()) d->Kill();
      StopAction();
      return;
    }
  }
  if (state_timer > kDigGiveUp) StopAction();
}

void Pet::UpdateAttack() {
  Destructible* target = attack_target.Get();
  if (!target || target->IsDead()) {
    StopAction();
    return;
  }
  glm::vec3 pos = transform().Position();
  glm::vec3 target_pos = target->transform().Position();
  if (!force_action && state_timer > action_duration &&
      (glm::distance(target_pos, pos) > detect_range || PlayerIsFar(2.0f * detect_range))) {
    StopAction();
    return;
  }
  if (target_pos.y - pos.y > kTargetTooHigh) StopAction();
}

// ---- events ----

void Pet::SetTrigger(const char* name) {
  if (engine::Animator* anim = animator.Get()) anim->SetTrigger(name);
}

void Pet::OnAttack() {
  SetTrigger("Attack");
  onAttack.Invoke();
}

void Pet::OnTakeDamage() {
  if (state != PetState::Dead) onDamaged.Invoke();
}

void Pet::OnKill() {
  // A dead pet leaves its master: it must not come back at the next load.
  if (HasMaster()) {
    PlayerData* record = PlayerData::Get();
    if (PlayerCharacterData* data = record ? record->GetPlayerCharacter(master_player) : nullptr)
      data->RemovePet(GetUID());
    master_player = -1;
    SaveMaster();
  }
  ChangeState(PetState::Dead);
  SetTrigger("Death");
  onDeath.Invoke();
}

} // namespace Furrowkin
