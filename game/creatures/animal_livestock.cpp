#include "game/creatures/animal_livestock.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/creatures/animal_food.h"
#include "game/creatures/character.h"
#include "game/creatures/creature_senses.h"
#include "game/creatures/random_point.h"
#include "game/data/character_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"
#include "game/world/buildable.h"
#include "game/world/destructible.h"
#include "game/world/item.h"
#include "game/world/selectable.h"
#include "game/world/zone.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(AnimalLivestock)

namespace {

const std::string kEatTimeTag = "eat_time";
const std::string kGrowTimeTag = "grow_time";
const std::string kEatTag = "eat";
const std::string kProductTag = "product";
constexpr float kEatDuration = 2.0f;
constexpr float kFindStuckTime = 2.0f;
constexpr float kFindGiveUpTime = 10.0f;
constexpr float kFindBlockTime = -5.0f;
constexpr float kNeverSet = 0.01f;
constexpr float kHomeZoneMargin = 0.6f; // wander targets keep this far off the zone's edge
constexpr int kHomeZoneTries = 8;

} // namespace

// ---- lifecycle ----

void AnimalLivestock::Awake() {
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

void AnimalLivestock::Start() {
  if (Character* mover = character.Get()) mover->onAttack.AddListener(this, [this] { OnAttack(); });
  // Set down from an item or a recipe, it is at home where it was put.
  if (Buildable* build = gameObject().GetComponent<Buildable>())
    build->onBuild.AddListener(this, [this] {
      start_pos = transform().Position();
      FindHomeZone();
      ResetEatTime();
      ResetGrowTime();
    });
  if (Destructible* destructible = destruct.Get()) {
    destructible->onDamaged.AddListener(this, [this] { OnDamaged(); });
    destructible->onDeath.AddListener(this, [this] { OnDeath(); });
  }
  // The spot it wanders about is where it stands once placed or restored.
  start_pos = transform().Position();
  FindHomeZone();
  if (HasUID()) {
    const PlayerData* record = PlayerData::Get();
    last_eat_time = record ? record->GetCustomFloat(GetSubUID(kEatTimeTag)) : 0.0f;
    last_grow_time = record ? record->GetCustomFloat(GetSubUID(kGrowTimeTag)) : 0.0f;
    if (last_eat_time < kNeverSet) ResetEatTime();
    if (last_grow_time < kNeverSet) ResetGrowTime();
  }
}

bool AnimalLivestock::IsPaused() const {
  const TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

void AnimalLivestock::FixedUpdate() {
  if (IsPaused()) return;
  bool idle = state == LivestockState::Wander || state == LivestockState::Dead;
  is_active =
      !idle || IsMoving() || IsNearView(transform().Position(), detect_range, selectable.Get());
}

void AnimalLivestock::Update() {
  engine::Animator* anim = animator.Get();
  bool paused = IsPaused();
  if (anim && anim->enabled() == paused) anim->SetEnabled(!paused);
  if (paused || state == LivestockState::Dead || !is_active) return;
  Character* mover = character.Get();
  if (!mover || !mover->IsBuilt()) return; // dead, or a placement preview

  float delta = engine::Time::DeltaTime();
  state_timer += delta;
  find_timer += delta;

  switch (state) {
  case LivestockState::Wander:
    if (state_timer > wander_interval && wander != WanderBehavior::None) {
      state_timer = engine::Random::Range(-1.0f, 1.0f);
      wander_target = FindWanderTarget();
      mover->MoveTo(wander_target);
    }
    if (mover->IsStuck()) mover->Stop();
    break;
  case LivestockState::MoveTo:
    if (mover->HasReachedMoveTarget()) StopAction();
    break;
  case LivestockState::FindFood: {
    AnimalFood* food = target_food.Get();
    if (!food || !food->CanBeEaten()) {
      ChangeState(LivestockState::Wander);
      return;
    }
    glm::vec3 food_pos = food->transform().Position();
    if (!mover->IsMoving() && !mover->IsTryMoving()) mover->MoveTo(food_pos);
    if (glm::distance(transform().Position(), food_pos) < eat_range) {
      StartEat();
      return;
    }
    if ((state_timer > kFindStuckTime && mover->IsStuck()) || state_timer > kFindGiveUpTime)
      StopFindFood();
    break;
  }
  case LivestockState::Eat: {
    AnimalFood* food = target_food.Get();
    if (!food || !food->CanBeEaten()) {
      ChangeState(LivestockState::Wander);
      return;
    }
    if (state_timer > kEatDuration) FinishEat(food);
    break;
  }
  case LivestockState::Dead:
    break;
  }

  if (slow_update.Tick(delta)) SlowUpdate();
  ShowGait(anim, IsMoving() && is_active, IsRunning() && is_active);
}

void AnimalLivestock::SlowUpdate() {
  if (state != LivestockState::Wander) return;
  if (eat && EatTimeFinished() && find_timer > 0.0f) {
    target_food = engine::Handle<AnimalFood>(
        AnimalFood::GetNearest(eat_food_group, transform().Position(), detect_range));
    if (target_food.Get()) {
      ChangeState(LivestockState::FindFood);
      if (Character* mover = character.Get()) mover->Stop();
    }
  }
  if (grow_to && GrowTimeFinished() && GetEatCount() >= grow_eat_count) {
    Grow();
    return;
  }
  if (item_produce && ProduceTimeFinished() && GetEatCount() >= item_eat_count) ProduceItem();
}

// ---- orders ----

void AnimalLivestock::MoveToTarget(glm::vec3 pos, bool run) {
  is_running = run;
  ChangeState(LivestockState::MoveTo);
  if (Character* mover = character.Get()) mover->MoveTo(pos);
}

void AnimalLivestock::StopAction() {
  if (Character* mover = character.Get()) mover->Stop();
  target_food = {};
  is_running = false;
  ChangeState(LivestockState::Wander);
}

void AnimalLivestock::ChangeState(LivestockState value) {
  state = value;
  state_timer = 0.0f;
}

void AnimalLivestock::CollectProduct(PlayerCharacter* player) {
  if (!player || !item_produce || !HasUID()) return;
  int count = GetProductCount();
  if (count <= 0) return;
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  record->SetCustomInt(GetSubUID(kProductTag), count - 1);
  if (auto* inventory = player->gameObject().GetComponent<PlayerCharacterInventory>())
    inventory->GainItem(item_produce, 1, transform().Position());
}

void AnimalLivestock::Reset() {
  StopAction();
  if (Character* mover = character.Get()) mover->Reset();
  if (engine::Animator* anim = animator.Get()) anim->Rebind();
}

// ---- steps ----

void AnimalLivestock::StartEat() {
  if (Character* mover = character.Get()) {
    mover->Stop();
    if (AnimalFood* food = target_food.Get()) mover->FaceTorward(food->transform().Position());
  }
  ChangeState(LivestockState::Eat);
  SetTrigger("Eat");
}

void AnimalLivestock::FinishEat(AnimalFood* food) {
  if (!food) return;
  state_timer = 0.0f;
  food->EatFood();
  ResetEatTime();
  if (PlayerData* record = PlayerData::Get(); record && HasUID())
    record->SetCustomInt(GetSubUID(kEatTag), GetEatCount() + 1);
  target_food = {};
  ChangeState(LivestockState::Wander);
}

void AnimalLivestock::StopFindFood() {
  ChangeState(LivestockState::Wander);
  find_timer = kFindBlockTime; // no new search for a while
  target_food = {};
  wander_target = FindWanderTarget();
  if (Character* mover = character.Get()) mover->MoveTo(wander_target);
}

void AnimalLivestock::ProduceItem() {
  if (!item_produce) return;
  PlayerData* record = PlayerData::Get();
  ResetGrowTime();
  if (record && HasUID()) record->SetCustomInt(GetSubUID(kEatTag), 0);

  glm::vec3 pos = transform().Position();
  if (item_collect_type == LivestockProduceType::DropFloor) {
    Character* mover = character.Get();
    int animals = mover ? Character::CountInRange(mover->data, pos, item_max_range) : 1;
    animals = std::max(animals, 1);
    int lying = Item::CountInRange(item_produce, pos, item_max_range);
    if (lying < animals * item_max) Item::Create(item_produce, pos, 1);
  } else if (record && HasUID()) {
    int count = GetProductCount();
    if (count < item_max) record->SetCustomInt(GetSubUID(kProductTag), count + 1);
  }
}

void AnimalLivestock::Grow() {
  if (!grow_to) return;
  Character* mover = character.Get();
  PlayerData* record = PlayerData::Get();
  if (!mover || !record || gameObject().IsDestroying()) return;
  glm::vec3 pos = transform().Position();
  glm::quat rot = transform().Rotation();
  if (HasUID()) {
    std::string uid = GetUID();
    record->RemoveCharacter(uid);
    record->RemoveObject(uid);
    // The grown animal has an identifier of its own; these would never be
    // read again.
    if (UniqueID* id = gameObject().GetComponent<UniqueID>()) id->RemoveAllSubUIDs();
    record->RemoveAllCustom(uid + "_" + kEatTimeTag);
    record->RemoveAllCustom(uid + "_" + kGrowTimeTag);
    record->RemoveAllCustom(uid + "_" + kEatTag);
    record->RemoveAllCustom(uid + "_" + kProductTag);
  }
  engine::GameObject::Destroy(&gameObject());
  Character::Create(grow_to, pos, rot);
}

glm::vec3 AnimalLivestock::FindWanderTarget() const {
  glm::vec3 centre = wander == WanderBehavior::WanderFar ? transform().Position() : start_pos;
  const Zone* zone = wander == WanderBehavior::WanderNear ? home_zone.Get() : nullptr;
  glm::vec3 target = RandomPointAround(centre, wander_range);
  if (!zone) return target;
  // At home in a zone (the fenced pasture), it wanders inside it: a path to
  // a point beyond the fence would lead out through the gate.
  glm::vec3 min = zone->GetBounds().Min(), max = zone->GetBounds().Max();
  float margin_x = std::min(kHomeZoneMargin, 0.5f * (max.x - min.x));
  float margin_z = std::min(kHomeZoneMargin, 0.5f * (max.z - min.z));
  auto inside = [&](glm::vec3 p) {
    return p.x >= min.x + margin_x && p.x <= max.x - margin_x && p.z >= min.z + margin_z &&
           p.z <= max.z - margin_z;
  };
  for (int i = 1; i < kHomeZoneTries && !inside(target); ++i)
    target = RandomPointAround(centre, wander_range);
  target.x = std::clamp(target.x, min.x + margin_x, max.x - margin_x);
  target.z = std::clamp(target.z, min.z + margin_z, max.z - margin_z);
  return target;
}

void AnimalLivestock::FindHomeZone() {
  home_zone = {};
  for (Zone* zone : Zone::GetAll()) {
    if (zone->IsInsideXZ(start_pos)) {
      home_zone = engine::Handle<Zone>(zone);
      return;
    }
  }
}

float AnimalLivestock::CurrentTime() const {
  const PlayerData* record = PlayerData::Get();
  if (!record) return 0.0f;
  return time_type == TimeType::GameDays ? static_cast<float>(record->day) : record->GetTotalTime();
}

void AnimalLivestock::ResetEatTime() {
  PlayerData* record = PlayerData::Get();
  if (!record || !HasUID()) return;
  last_eat_time = CurrentTime();
  record->SetCustomFloat(GetSubUID(kEatTimeTag), last_eat_time);
}

void AnimalLivestock::ResetGrowTime() {
  PlayerData* record = PlayerData::Get();
  if (!record || !HasUID()) return;
  float now = CurrentTime();
  last_grow_time = time_type == TimeType::GameHours ? engine::mathf::Round(now) : now;
  record->SetCustomFloat(GetSubUID(kGrowTimeTag), last_grow_time);
}

// ---- queries ----

bool AnimalLivestock::TimeFinished(const std::string& tag, float interval) const {
  const PlayerData* record = PlayerData::Get();
  if (!record || !HasUID()) return false;
  float mark = record->GetCustomFloat(GetSubUID(tag));
  if (time_type == TimeType::GameDays)
    return record->day >= engine::mathf::RoundToInt(mark + interval);
  return record->GetTotalTime() > mark + interval;
}

bool AnimalLivestock::EatTimeFinished() const {
  return TimeFinished(kEatTimeTag, eat_interval_time);
}

bool AnimalLivestock::GrowTimeFinished() const {
  return TimeFinished(kGrowTimeTag, grow_time);
}

bool AnimalLivestock::ProduceTimeFinished() const {
  return TimeFinished(kGrowTimeTag, item_produce_time);
}

bool AnimalLivestock::IsDead() const {
  const Destructible* destructible = destruct.Get();
  return destructible && destructible->IsDead();
}

bool AnimalLivestock::IsMoving() const {
  const Character* mover = character.Get();
  return mover && mover->IsMoving();
}

int AnimalLivestock::GetProductCount() const {
  const PlayerData* record = PlayerData::Get();
  return record && HasUID() ? record->GetCustomInt(GetSubUID(kProductTag)) : 0;
}

int AnimalLivestock::GetEatCount() const {
  const PlayerData* record = PlayerData::Get();
  return record && HasUID() ? record->GetCustomInt(GetSubUID(kEatTag)) : 0;
}

Character* AnimalLivestock::GetCharacter() const {
  return character.Get();
}

bool AnimalLivestock::HasUID() const {
  const Character* mover = character.Get();
  return mover && mover->HasUID();
}

std::string AnimalLivestock::GetUID() const {
  const Character* mover = character.Get();
  return mover ? mover->GetUID() : std::string();
}

std::string AnimalLivestock::GetSubUID(const std::string& tag) const {
  const Character* mover = character.Get();
  return mover ? mover->GetSubUID(tag) : std::string();
}

// ---- events ----

void AnimalLivestock::SetTrigger(const char* name) {
  if (engine::Animator* anim = animator.Get()) anim->SetTrigger(name);
}

void AnimalLivestock::OnDamaged() {
  if (IsDead()) return;
  onDamaged.Invoke();
  SetTrigger("Damaged");
}

void AnimalLivestock::OnDeath() {
  state = LivestockState::Dead;
  onDeath.Invoke();
  SetTrigger("Death");
}

void AnimalLivestock::OnAttack() {
  SetTrigger("Attack");
}

} // namespace Furrowkin
