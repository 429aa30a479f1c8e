#include "game/world/destructible.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/core/inventory_data.h"
#include "game/core/player_data.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/data/construction_data.h"
#include "game/data/item_data.h"
#include "game/data/loot_data.h"
#include "game/data/plant_data.h"
#include "game/data/spawn_data.h"
#include "game/world/construction.h"
#include "game/world/craftable.h"
#include "game/world/item.h"
#include "game/world/selectable.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Furrowkin {

FK_COMPONENT(Destructible)

namespace {

constexpr float kEffectRange = 20.0f; // hits and deaths farther from the camera are silent
constexpr float kEffectVolume = 0.8f;
constexpr const char* kChannel = "destruct";

} // namespace

// ---- lifecycle ----

void Destructible::Awake() {
  shake_center = transform().Position();
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
  select = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
  for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
    colliders.emplace_back(collider);
  // The maximum must be taken here, before Start loads the saved value. With a content value of
  // 100 and a saved 40, the object gets 40 of 100; taken after loading, the maximum would shrink
  // to 40.
  max_hp = hp;
}

void Destructible::Start() {
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  const std::string uid = GetUID();
  if (record->IsObjectRemoved(uid)) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  // Without a saved value the content's hp stands, so an untouched object needs no entry in the
  // record.
  if (!uid.empty() && record->HasCustomInt(GetHpUID())) hp = record->GetCustomInt(GetHpUID());
}

void Destructible::OnDestroy() {
  if (engine::GameObject* bar = hbar.Get()) engine::GameObject::Destroy(bar);
}

void Destructible::Update() {
  const float dt = engine::Time::DeltaTime();

  if (is_shaking) {
    shake_timer -= dt;
    if (shake_timer > 0.0f) {
      const float t = shake_timer;
      shake_vector = glm::vec3(std::cos(t * glm::pi<float>() * 16.0f) * 0.02f, 0.0f,
                               std::sin(t * glm::pi<float>() * 8.0f) * 0.01f);
      transform().SetPosition(transform().Position() + shake_vector * shake_intensity);
    } else {
      const float fraction = std::min(1.0f, std::max(0.0f, dt * 4.0f));
      glm::vec3 pos = transform().Position();
      transform().SetPosition(pos + (shake_center - pos) * fraction);
      if (shake_timer <= -0.5f) is_shaking = false;
    }
  }

  if (hp > 0 && hp < max_hp && !hbar.Get() && hp_bar) {
    if (engine::GameObject* bar = hp_bar->Instantiate(&transform())) {
      // The bar finds this object above it when it starts.
      hbar = bar->handle();
    }
  }

  if (!dead && hp_regen > 0.01f && hp < max_hp) {
    TheGame* game = TheGame::Get();
    hp_regen_val += (game ? game->game_speed_per_sec : 0.0f) * hp_regen * dt;
    // At most one point a frame; regenerated points are not saved.
    if (hp_regen_val >= 1.0f) {
      hp_regen_val -= 1.0f;
      hp += 1;
    }
  }

  // Most objects with hit points stand untouched: no per-frame call until a
  // hit, a heal or a shake wakes them.
  if (!NeedsFrameUpdate()) SleepUpdate();
}

// Repeats the conditions under which Update has work, so the two must be changed together. Work
// added to Update alone would stop as soon as the object falls asleep.
bool Destructible::NeedsFrameUpdate() const {
  const bool shows_no_bar = hp > 0 && hp < max_hp && !hbar.Get() && hp_bar;
  const bool regenerates = !dead && hp_regen > 0.01f && hp < max_hp;
  return is_shaking || shows_no_bar || regenerates;
}

// ---- damage ----

void Destructible::TakeDamage(Destructible* attacker, int damage) {
  if (dead) return;
  ApplyDamage(damage);
  // Raised before the death test, so listeners learn who struck the last blow while the object is
  // still alive. If a listener kills it, the Kill below does nothing.
  onDamagedBy.Invoke(attacker);
  if (hp < 1) Kill();
}

void Destructible::TakeDamage(PlayerCharacter* attacker, int damage) {
  if (dead) return;
  ApplyDamage(damage);
  // Must be set before Kill, because GiveXPLoot reads it. It stays set until Reset, so a player's
  // early hit still earns experience when something else finishes the object.
  hit_by_player = true;
  onDamagedByPlayer.Invoke(attacker);
  if (hp < 1) Kill();
}

void Destructible::TakeDamage(int damage) {
  if (dead) return;
  ApplyDamage(damage);
  if (hp < 1) Kill();
}

void Destructible::ApplyDamage(int damage) {
  if (dead) return;
  // A hit of 10 against armor 3 takes 7; a hit of 2 against armor 5 would give -3 and is raised to
  // 1. hp may fall below zero here, and this method does not kill: the TakeDamage overloads test
  // hp afterwards.
  hp -= std::max(1, damage - armor);
  // An untouched object is asleep, and without this call its health bar, regeneration and shake
  // would not start.
  WakeUpdate();
  if (PlayerData* record = PlayerData::Get(); record && HasUID())
    record->SetCustomInt(GetHpUID(), hp);
  if (shake_on_hit) ShakeFX(1.0f, 0.2f);
  if (IsShownNearCamera()) {
    if (hit_fx) hit_fx->Instantiate(transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!hit_sound.empty()) TheAudio::SFX(kChannel, hit_sound, kEffectVolume);
  }
  onDamaged.Invoke();
}

void Destructible::Heal(int value) {
  if (dead) return;
  // Healing stops at the maximum: 90 plus 25 gives 100 when max_hp is 100.
  hp = std::min(hp + value, max_hp);
  WakeUpdate();
  if (PlayerData* record = PlayerData::Get(); record && HasUID())
    record->SetCustomInt(GetHpUID(), hp);
}

// ---- dying ----

void Destructible::Kill() {
  Die(true);
}

void Destructible::KillNoLoot() {
  Die(false);
}

void Destructible::Die(bool with_loot) {
  if (dead) return;
  if (with_loot) {
    // Drops and effects come before DeathState, while the object is still active; afterwards it is
    // handed over for removal. KillFX depends on this, as it stays silent for an inactive
    // selectable.
    SpawnLoots();
    GiveXPLoot();
    DropStorage();
    KillFX();
  }
  DeathState();
}

void Destructible::KillIn(float delay) {
  StartRoutine(KillRoutine(this, delay));
}

// A static coroutine with its target as a parameter: parameters are copied into the coroutine's
// frame, so both values outlast the wait. If the object dies in the meantime, the late Kill finds
// `dead` set and does nothing.
engine::Routine Destructible::KillRoutine(Destructible* destructible, float delay) {
  co_await engine::Wait(delay);
  destructible->Kill();
}

void Destructible::DeathState() {
  if (dead) return;
  // Set before onDeath is raised, so a listener that hits or kills the object again is turned away
  // and IsDead already answers true.
  dead = true;
  hp = 0;
  // The body may remain for destroy_delay seconds, and its colliders should not block anything
  // during that time.
  for (const engine::Handle<engine::Collider>& handle : colliders)
    if (engine::Collider* collider = handle.Get()) collider->SetEnabled(false);
  if (PlayerData* record = PlayerData::Get(); record && HasUID()) {
    const std::string uid = GetUID();
    // Start looks for this mark on the next load and removes the object again. The stored hit
    // points have no further use, so their key goes too.
    record->RemoveObject(uid);
    record->RemoveSpawnedObject(uid);
    record->RemoveCustomInt(GetHpUID());
  }
  onDeath.Invoke();
  // Removal goes through the selectable where there is one, because others listen to its onDestroy
  // event; Construction uses it to drop its record entry.
  if (Selectable* selectable = GetSelectable())
    selectable->Destroy(destroy_delay);
  else
    engine::GameObject::Destroy(&gameObject(), destroy_delay);
}

void Destructible::Reset() {
  // Cleared so that the next death gives experience only after a new hit by a player.
  hit_by_player = false;
  dead = false;
  hp = max_hp;
  WakeUpdate();
  for (const engine::Handle<engine::Collider>& handle : colliders)
    if (engine::Collider* collider = handle.Get()) collider->SetEnabled(true);
}

void Destructible::SpawnLoots() {
  for (const SData* loot : loots) SpawnLoot(loot, 1);
}

void Destructible::SpawnLoot(const SData* item, int quantity) {
  if (!item || quantity < 1) return;
  const glm::vec3 pos = GetLootRandomPos();
  if (auto* data = dynamic_cast<const ItemData*>(item)) {
    Item::Create(data, pos, quantity);
  } else if (auto* construction = dynamic_cast<const ConstructionData*>(item)) {
    Construction::Create(construction, pos);
  } else if (auto* plant = dynamic_cast<const PlantData*>(item)) {
    Craftable::CreatePlant(plant, pos, 0);
  } else if (dynamic_cast<const SpawnData*>(item)) {
    // A spawn entry drops nothing until the spawnable objects exist.
  } else if (auto* loot = dynamic_cast<const LootData*>(item)) {
    if (engine::Random::Value() <= loot->probability) SpawnLoot(loot->item, loot->quantity);
  }
}

glm::vec3 Destructible::GetLootRandomPos() const {
  // Drops land on a ring between 0.5 and 1 around the object, at its own height, so they lie
  // beside its centre and not on it. A radius of 0.8 at a quarter turn gives an offset of about
  // (0, 0, 0.8).
  const float radius = engine::Random::Range(0.5f, 1.0f);
  const float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
  return transform().Position() +
         glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
}

void Destructible::GiveXPLoot() {
  if (!hit_by_player) return;
  // Every player near the kill shares it, not only the one who struck.
  onAnyXPLoot.Invoke(this);
}

void Destructible::DropStorage() {
  Item::DropStorage(GetUID(), transform().Position());
}

void Destructible::KillFX() {
  if (!IsShownNearCamera()) return;
  if (death_fx) death_fx->Instantiate(transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!death_sound.empty()) TheAudio::SFX(kChannel, death_sound, kEffectVolume);
}

void Destructible::ShakeFX(float intensity, float duration) {
  // During a shake the current position is already displaced. Keeping the old centre stops
  // repeated hits from moving the object's resting place a little each time.
  shake_center = is_shaking ? shake_center : transform().Position();
  is_shaking = true;
  shake_timer = duration;
  shake_intensity = intensity;
  WakeUpdate();
}

// ---- state ----

bool Destructible::HasUID() const {
  return !GetUID().empty();
}

std::string Destructible::GetUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : std::string();
}

std::string Destructible::GetHpUID() const {
  const std::string uid = GetUID();
  return uid.empty() ? std::string() : uid + "_hp";
}

Selectable* Destructible::GetSelectable() const {
  return select.Get();
}

glm::vec3 Destructible::GetCenter() const {
  if (engine::GameObject* center = attack_center.Get()) return center->transform().Position();
  // Without an attack centre of its own, the object is aimed at slightly above its origin.
  return transform().Position() + glm::vec3(0.0f, 0.1f, 0.0f);
}

bool Destructible::CanBeAttacked() const {
  return target_team != AttackTeam::CantAttack && !dead;
}

bool Destructible::CanAttackRanged() const {
  return CanBeAttacked() && !attack_melee_only;
}

bool Destructible::IsShownNearCamera() const {
  // Without a selectable the answer is no, so such an object takes hits and dies without sounds or
  // effects.
  const Selectable* selectable = GetSelectable();
  return selectable && selectable->IsActive() && selectable->IsNearCamera(kEffectRange);
}

// ---- finders ----

namespace {
template <typename Pred> Destructible* NearestOf(glm::vec3 pos, float range, Pred&& accept) {
  Destructible* best = nullptr;
  // The range serves as the first distance to beat, so an object exactly at the range is not
  // found. Of two equally near ones, the first in the list wins.
  float best_distance = range;
  for (Selectable* select : Selectable::GetAllActive()) {
    Destructible* destruct = select->GetDestructible<Destructible>();
    if (!destruct || !accept(*select, *destruct)) continue;
    float d = glm::distance(destruct->transform().Position(), pos);
    if (d < best_distance) {
      best = destruct;
      best_distance = d;
    }
  }
  return best;
}
} // namespace

Destructible* Destructible::GetNearest(glm::vec3 pos, float range) {
  // Tests neither team nor death, so a dead object awaiting removal can still be the nearest.
  return NearestOf(pos, range, [](Selectable& s, Destructible&) { return s.IsActive(); });
}

Destructible* Destructible::GetNearestAttack(AttackTeam team, glm::vec3 pos, float range) {
  // Asking for CantAttack finds nothing, even though objects carry that team.
  return NearestOf(pos, range, [team](Selectable& s, Destructible& d) {
    return s.IsActive() && d.target_team == team && team != AttackTeam::CantAttack && !d.dead;
  });
}

Destructible* Destructible::GetNearestAutoAttack(
    glm::vec3 pos, float range, const std::function<bool(const Destructible&)>& can_auto_attack) {
  if (!can_auto_attack) return nullptr;
  return NearestOf(pos, range, [&](Selectable&, Destructible& d) { return can_auto_attack(d); });
}

} // namespace Furrowkin
