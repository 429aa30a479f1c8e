#include "game/player/player_character_combat.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/core/inventory_data.h"
#include "game/core/player_character_data.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/data/craft_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_inventory.h"
#include "game/player/projectile.h"
#include "game/player/the_camera.h"
#include "game/world/craftable.h"
#include "game/world/destructible.h"
#include "game/world/equip_attach.h"
#include "game/world/equip_item.h"
#include "game/world/selectable.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterCombat)

namespace {

constexpr const char* kChannel = "player";
constexpr float kSoundVolume = 0.8f;
constexpr float kAttackBusyTimer = -10.0f; // the cool-down cannot pass during a sequence
constexpr float kNoTargetStrikeRange = 10.0f;
constexpr float kFrontAimDistance = 20.0f;
constexpr float kAimRayDistance = 40.0f;
constexpr float kShakeIntensity = 2.0f;
constexpr float kShakeDuration = 0.5f;
constexpr float kMinMult = 0.01f;
constexpr float kMinInterval = 0.01f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

bool IsPaused() {
  TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

bool IsFreelookCamera() {
  TheCamera* camera = TheCamera::Get();
  return camera && camera->IsFreelook();
}

} // namespace

void PlayerCharacterCombat::Awake() {
  character = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
  character_attr = engine::Handle<PlayerCharacterAttribute>(
      gameObject().GetComponent<PlayerCharacterAttribute>());
}

PlayerCharacterInventory* PlayerCharacterCombat::Inventory() const {
  return gameObject().GetComponent<PlayerCharacterInventory>();
}

// ---- every frame: the auto attack ----

void PlayerCharacterCombat::Update() {
  if (IsPaused() || is_dead) return;
  PlayerCharacter* player = character.Get();
  if (!player) return;
  if (!player->IsBusy()) attack_timer += engine::Time::DeltaTime();
  UpdateAutoAttack();
}

void PlayerCharacterCombat::UpdateAutoAttack() {
  PlayerCharacter* player = character.Get();
  auto* target = dynamic_cast<Destructible*>(player->GetAutoAttackTarget());
  if (!target) {
    walk_paused = false;
    return;
  }
  if (player->IsBusy()) return;
  if (IsAttackTargetInRange(target)) {
    player->FaceTorward(target->transform().Position());
    // The walk only pauses: a target that moves off is followed again.
    if (player->IsAutoMove()) {
      walk_paused = true;
      player->PauseAutoMove();
    }
    if (attack_timer > GetAttackCooldown()) DoAttack(target);
  } else if (walk_paused) {
    walk_paused = false;
    player->ResumeAutoMove();
  }
}

// ---- attacking ----

bool PlayerCharacterCombat::StartAttack() {
  PlayerCharacter* player = character.Get();
  if (!player || is_dead || player->IsBusy() || attack_timer <= GetAttackCooldown()) return false;
  attack_timer = kAttackBusyTimer;
  if (PlayerCharacterAttribute* attributes = character_attr.Get())
    attributes->AddAttribute(AttributeType::Energy, -attack_energy);
  return true;
}

void PlayerCharacterCombat::DoAttack(Destructible* target) {
  if (!StartAttack()) return;
  attack_routine = StartRoutine(AttackRoutine(this, engine::Handle<Destructible>(target), true));
}

void PlayerCharacterCombat::DoAttackNoTarget() {
  if (!StartAttack()) return;
  attack_routine = StartRoutine(AttackRoutine(this, engine::Handle<Destructible>(), false));
}

engine::Routine PlayerCharacterCombat::AttackRoutine(PlayerCharacterCombat* combat,
                                                     engine::Handle<Destructible> target_handle,
                                                     bool has_target) {
  PlayerCharacter* player = combat->character.Get();
  player->SetBusy(true);
  combat->is_attacking = true;
  Destructible* target = target_handle.Get();
  bool is_ranged = false;
  if (has_target) {
    is_ranged = target && combat->CanWeaponAttackRanged(target);
    combat->onAttack.Invoke(target, is_ranged);
    if (target) player->FaceTorward(target->transform().Position());
  } else {
    if (IsFreelookCamera()) player->FaceFront();
    combat->onAttack.Invoke(nullptr, combat->HasRangedProjectile());
  }

  co_await engine::Wait(combat->GetAttackWindup());

  if (PlayerCharacterInventory* inventory = combat->Inventory())
    inventory->UpdateAllEquippedItemsDurability(true, -1.0f);
  target = target_handle.Get();
  const int strikes = has_target ? combat->GetAttackStrikes(target) : combat->GetAttackStrikes();
  const float interval =
      has_target ? combat->GetAttackStikesInterval(target) : combat->GetAttackStikesInterval();
  for (int i = 0; i < strikes; ++i) {
    if (has_target) {
      // A target that went (killed by the first strike) takes no more.
      if (Destructible* alive = target_handle.Get()) combat->DoAttackStrike(alive, is_ranged);
    } else {
      combat->DoAttackStrikeNoTarget();
    }
    co_await engine::Wait(interval);
  }

  combat->attack_timer = 0.0f;
  co_await engine::Wait(combat->GetAttackWindout());
  combat->FinishAttack(has_target);
}

void PlayerCharacterCombat::FinishAttack(bool has_target) {
  attack_routine = 0;
  is_attacking = false;
  PlayerCharacter* player = character.Get();
  if (!player) return;
  player->SetBusy(false);
  if (has_target && attack_type == PlayerAttackBehavior::ClickToHit) {
    walk_paused = false;
    player->StopAutoMove();
  }
}

void PlayerCharacterCombat::CancelAttack() {
  if (!is_attacking) return;
  is_attacking = false;
  attack_timer = 0.0f;
  walk_paused = false;
  if (attack_routine != 0) StopRoutine(attack_routine);
  attack_routine = 0;
  if (PlayerCharacter* player = character.Get()) {
    player->SetBusy(false);
    player->StopAutoMove();
  }
}

std::shared_ptr<InventoryItemData> PlayerCharacterCombat::GetAmmo() const {
  const ItemData* weapon = GetWeapon();
  PlayerCharacterInventory* inventory = Inventory();
  if (!weapon || !weapon->IsRangedWeapon() || !weapon->projectile_group || !inventory)
    return nullptr;
  return inventory->GetFirstItemInGroup(weapon->projectile_group);
}

void PlayerCharacterCombat::Shoot(const ItemData* ammo_item, glm::vec3 start, glm::vec3 dir,
                                  float distance) {
  const ItemData* weapon = GetWeapon();
  const int damage = (weapon ? weapon->damage : 0) + ammo_item->damage;
  Projectile::Shoot(ammo_item->projectile_prefab, start, dir, distance, damage, character.Get(),
                    nullptr);
  if (PlayerCharacterInventory* inventory = Inventory()) inventory->UseItem(ammo_item, 1);
}

void PlayerCharacterCombat::DoAttackStrike(Destructible* target, bool is_ranged) {
  if (!target) return;
  if (is_ranged && GetWeapon()) {
    std::shared_ptr<InventoryItemData> ammo = GetAmmo();
    const ItemData* ammo_item = ammo ? ammo->GetItem() : nullptr;
    // Without an arrow a ranged strike does nothing, not even a punch.
    if (!ammo_item || ammo->quantity <= 0 || !ammo_item->projectile_prefab ||
        !CanWeaponAttackRanged(target))
      return;
    const glm::vec3 start = GetProjectileSpawnPos();
    const glm::vec3 d = target->GetCenter() - start;
    Shoot(ammo_item, start, d, glm::length(d));
    return;
  }
  if (!IsAttackTargetInRange(target)) return;
  target->TakeDamage(character.Get(), GetAttackDamage(target));
  onAttackHit.Invoke(target);
}

void PlayerCharacterCombat::DoAttackStrikeNoTarget() {
  PlayerCharacter* player = character.Get();
  if (!player) return;
  if (!HasRangedWeapon()) {
    Destructible* target = Destructible::GetNearestAutoAttack(
        player->GetInteractCenter(), kNoTargetStrikeRange,
        [this](const Destructible& d) { return CanAutoAttack(&d); });
    if (target && IsAttackTargetInRange(target)) {
      target->TakeDamage(player, GetAttackDamage(target));
      onAttackHit.Invoke(target);
    }
    return;
  }
  std::shared_ptr<InventoryItemData> ammo = GetAmmo();
  const ItemData* ammo_item = ammo ? ammo->GetItem() : nullptr;
  if (!ammo_item || ammo->quantity <= 0) return;
  const glm::vec3 start = GetProjectileSpawnPos();
  const glm::vec3 aim = IsFreelookCamera() ? GetAimDir() : player->GetFacing() * kFrontAimDistance;
  Shoot(ammo_item, start, aim, glm::length(aim));
}

// ---- being hurt ----

void PlayerCharacterCombat::TakeDamage(int damage) {
  if (is_dead) return;
  const float invulnerable = BonusTotal(static_cast<int>(BonusType::Invulnerable), nullptr);
  if (invulnerable > 0.5f) return;
  int d = std::max(damage - GetArmor(), 1);
  d -= engine::mathf::RoundToInt(invulnerable * static_cast<float>(d));
  if (d < 1) return;

  PlayerCharacter* player = character.Get();
  if (PlayerCharacterAttribute* attributes = character_attr.Get())
    attributes->AddAttribute(AttributeType::Health, -static_cast<float>(d));
  if (PlayerCharacterInventory* inventory = Inventory())
    inventory->UpdateAllEquippedItemsDurability(false, -1.0f);
  if (player && player->IsSleeping()) player->StopSleep();
  if (TheCamera* camera = TheCamera::Get()) camera->Shake(kShakeIntensity, kShakeDuration);
  if (TheAudio* audio = TheAudio::Get(); audio && !hit_sound.empty())
    audio->PlaySFX(kChannel, hit_sound, kSoundVolume, true);
  if (hit_fx) hit_fx->Instantiate(transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  onDamaged.Invoke();
}

void PlayerCharacterCombat::Kill() {
  if (is_dead) return;
  PlayerCharacter* player = character.Get();
  CancelAttack();
  if (player) player->StopMove();
  is_dead = true;
  if (TheAudio* audio = TheAudio::Get(); audio && !death_sound.empty())
    audio->PlaySFX(kChannel, death_sound, kSoundVolume, true);
  if (death_fx) death_fx->Instantiate(transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The game is over when the first player falls.
  if (player && PlayerCharacter::GetFirst() == player)
    if (TheGame* game = TheGame::Get()) game->ReportFirstPlayerDead();
  onDeath.Invoke();
}

// ---- permissions ----

bool PlayerCharacterCombat::CanAttack(const Destructible* target) const {
  if (!CanAttack() || !target || !target->CanBeAttacked()) return false;
  if (!target->required_item) return target->target_team != AttackTeam::Ally;
  std::shared_ptr<InventoryData> equip = character.Get() ? character->GetEquipData() : nullptr;
  if (!equip) return false;
  for (const auto& [slot, content] : equip->items) {
    const ItemData* item = content ? content->GetItem() : nullptr;
    if (item && item->HasGroup(target->required_item)) return true;
  }
  return false;
}

bool PlayerCharacterCombat::CanAutoAttack(const Destructible* target) const {
  if (!CanAttack(target)) return false;
  // An item group is only asked for when it is equipped (CanAttack checked).
  if (target->required_item) return true;
  if (target->target_team == AttackTeam::Enemy) return true;
  const Selectable* select = target->GetSelectable();
  return select && !select->CanAutoInteract();
}

// ---- damage, armour ----

float PlayerCharacterCombat::BonusTotal(int bonus_type, const Destructible* target) const {
  const PlayerCharacterAttribute* attributes = character_attr.Get();
  if (!attributes) return 0.0f;
  const auto type = static_cast<BonusType>(bonus_type);
  const Selectable* select = target ? target->GetSelectable() : nullptr;
  if (select) return attributes->GetBonusEffectTotal(type, select->GetGroups());
  return attributes->GetBonusEffectTotalSingle(type, nullptr);
}

int PlayerCharacterCombat::GetAttackDamage(const Destructible* target) const {
  const ItemData* weapon = GetWeapon();
  const int base = weapon && CanWeaponHitTarget(target) ? weapon->damage : hand_damage;
  const float mult = 1.0f + BonusTotal(static_cast<int>(BonusType::AttackBoost), target);
  return engine::mathf::RoundToInt(mult * static_cast<float>(base));
}

int PlayerCharacterCombat::GetArmor() const {
  int a = base_armor;
  std::shared_ptr<InventoryData> equip = character.Get() ? character->GetEquipData() : nullptr;
  if (equip)
    for (const auto& [slot, content] : equip->items)
      if (const ItemData* item = content ? content->GetItem() : nullptr) a += item->armor;
  const float boost = BonusTotal(static_cast<int>(BonusType::ArmorBoost), nullptr);
  return a + engine::mathf::RoundToInt(boost * static_cast<float>(a));
}

// ---- reach and timing ----

const ItemData* PlayerCharacterCombat::GetWeapon() const {
  std::shared_ptr<InventoryData> equip = character.Get() ? character->GetEquipData() : nullptr;
  return equip ? equip->GetEquippedWeaponData() : nullptr;
}

float PlayerCharacterCombat::GetAttackRange() const {
  const ItemData* weapon = GetWeapon();
  if (weapon && CanWeaponAttack()) return std::max(weapon->range, attack_range);
  return attack_range;
}

float PlayerCharacterCombat::GetAttackRange(const Destructible* target) const {
  const ItemData* weapon = GetWeapon();
  if (weapon && CanWeaponHitTarget(target)) return std::max(weapon->range, attack_range);
  return attack_range;
}

float PlayerCharacterCombat::GetTargetAttackRange(const Destructible* target) const {
  return GetAttackRange(target) + (target ? target->hit_range : 0.0f);
}

bool PlayerCharacterCombat::IsAttackTargetInRange(const Destructible* target) const {
  const PlayerCharacter* player = character.Get();
  if (!target || !player) return false;
  const float d = glm::distance(player->GetInteractCenter(), target->transform().Position());
  return d < GetTargetAttackRange(target);
}

int PlayerCharacterCombat::GetAttackStrikes() const {
  const ItemData* weapon = GetWeapon();
  return weapon ? std::max(weapon->strike_per_attack, 1) : 1;
}

int PlayerCharacterCombat::GetAttackStrikes(const Destructible* target) const {
  const ItemData* weapon = GetWeapon();
  return weapon && CanWeaponHitTarget(target) ? std::max(weapon->strike_per_attack, 1) : 1;
}

float PlayerCharacterCombat::GetAttackStikesInterval() const {
  const ItemData* weapon = GetWeapon();
  return weapon ? std::max(weapon->strike_interval, kMinInterval) : kMinInterval;
}

float PlayerCharacterCombat::GetAttackStikesInterval(const Destructible* target) const {
  const ItemData* weapon = GetWeapon();
  return weapon && CanWeaponHitTarget(target) ? std::max(weapon->strike_interval, kMinInterval)
                                              : kMinInterval;
}

float PlayerCharacterCombat::GetAttackCooldown() const {
  const ItemData* weapon = GetWeapon();
  const float mult = character_attr.Get() ? character_attr->GetAttackMult() : 1.0f;
  return (weapon ? weapon->attack_cooldown : attack_cooldown) / std::max(mult, kMinMult);
}

float PlayerCharacterCombat::GetAttackAnimSpeed() const {
  const float m = std::max(character_attr.Get() ? character_attr->GetAttackMult() : 1.0f, kMinMult);
  const ItemData* weapon = GetWeapon();
  return weapon && weapon->attack_speed > 0.01f ? weapon->attack_speed * m : m;
}

float PlayerCharacterCombat::GetAttackWindup() const {
  PlayerCharacterInventory* inventory = Inventory();
  const EquipItem* mesh = inventory ? inventory->GetEquippedWeaponMesh() : nullptr;
  const float windup = mesh && mesh->override_timing ? mesh->attack_windup : attack_windup;
  return windup / GetAttackAnimSpeed();
}

float PlayerCharacterCombat::GetAttackWindout() const {
  PlayerCharacterInventory* inventory = Inventory();
  const EquipItem* mesh = inventory ? inventory->GetEquippedWeaponMesh() : nullptr;
  const float windout = mesh && mesh->override_timing ? mesh->attack_windout : attack_windout;
  return windout / GetAttackAnimSpeed();
}

// ---- shooting ----

glm::vec3 PlayerCharacterCombat::GetProjectileSpawnPos() const {
  const ItemData* weapon = GetWeapon();
  PlayerCharacterInventory* inventory = Inventory();
  if (weapon && inventory)
    if (EquipAttach* attach = inventory->GetEquipAttachment(weapon->equip_slot, weapon->equip_side))
      return attach->transform().Position();
  return transform().Position() + kUp;
}

glm::vec3 PlayerCharacterCombat::GetAimTarget(float distance) const {
  engine::Camera* camera = TheCamera::GetCamera();
  if (!camera) return GetProjectileSpawnPos() + transform().Forward() * distance;
  const glm::vec3 origin = camera->transform().Position();
  const glm::vec3 forward = camera->transform().Forward();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(origin, forward, hit, distance)) return hit.point;
  return origin + forward * distance;
}

glm::vec3 PlayerCharacterCombat::GetAimDir() const {
  return GetAimTarget(kAimRayDistance) - GetProjectileSpawnPos();
}

bool PlayerCharacterCombat::CanWeaponHitTarget(const Destructible* target) const {
  const ItemData* weapon = GetWeapon();
  if (!weapon) return false;
  if (weapon->IsMeleeWeapon()) return true;
  return weapon->IsRangedWeapon() && CanWeaponAttackRanged(target);
}

bool PlayerCharacterCombat::CanWeaponAttackRanged(const Destructible* target) const {
  return target && target->CanAttackRanged() && HasRangedProjectile();
}

bool PlayerCharacterCombat::CanWeaponAttack() const {
  return !HasRangedWeapon() || HasRangedProjectile();
}

bool PlayerCharacterCombat::HasRangedWeapon() const {
  const ItemData* weapon = GetWeapon();
  return weapon && weapon->IsRangedWeapon();
}

bool PlayerCharacterCombat::HasRangedProjectile() const {
  std::shared_ptr<InventoryItemData> ammo = GetAmmo();
  return ammo && ammo->quantity > 0;
}

// ---- kill counts ----

int PlayerCharacterCombat::CountTotalKilled(const Craftable* craftable) const {
  const CraftData* data = craftable ? craftable->GetCraftData() : nullptr;
  const PlayerCharacterData* record = character.Get() ? character->Data() : nullptr;
  return data && record ? record->GetKillCount(data->id) : 0;
}

void PlayerCharacterCombat::ResetKillCount(const Craftable* craftable) {
  const CraftData* data = craftable ? craftable->GetCraftData() : nullptr;
  PlayerCharacterData* record = character.Get() ? character->Data() : nullptr;
  if (data && record) record->ResetKillCount(data->id);
}

void PlayerCharacterCombat::ResetKillCount() {
  if (PlayerCharacterData* record = character.Get() ? character->Data() : nullptr)
    record->ResetKillCount();
}

} // namespace Furrowkin
