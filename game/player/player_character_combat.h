#pragma once
// The player character's fighting side.
//
// An attack is a timed sequence: a wind-up, one or more strikes, a wind-out,
// and then a cool-down before the next one. Outgoing damage comes from the
// equipped weapon (or the bare hand) and the attack bonuses; a ranged weapon
// shoots its ammunition as projectiles. Incoming damage goes through the
// armour of the equipment and the armour and invulnerability bonuses, never
// below one point. Under AutoAttack the character hits the target it walked
// to again and again; under ClickToHit each command strikes once.
//
// The death is here too: when the attributes find health at zero they call
// Kill(), and the character stops, plays its death animation, takes no more
// input and, for the first player, the game controller shows the game-over
// screen two seconds later.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace engine {
class Routine;
class Template;
} // namespace engine

namespace Furrowkin {

class Craftable;
class Destructible;
class InventoryItemData;
class ItemData;
class PlayerCharacter;
class PlayerCharacterAttribute;
class PlayerCharacterInventory;

enum class PlayerAttackBehavior : int32_t {
  AutoAttack = 0,  // clicking a target walks up to it and hits it again and again
  ClickToHit = 10, // each command strikes once, ahead or at the clicked target
  NoAttack = 20,   // the player cannot attack
};
FK_ENUM(PlayerAttackBehavior, AutoAttack, ClickToHit, NoAttack)

class PlayerCharacterCombat : public engine::Component {
public:
  // ---- settings ----
  PlayerAttackBehavior attack_type = PlayerAttackBehavior::AutoAttack;
  int hand_damage = 5;          // without a usable weapon
  int base_armor = 0;           // before the equipment's
  float attack_range = 1.2f;    // reach without a weapon, the least reach with one
  float attack_cooldown = 1.0f; // seconds between attacks without a weapon
  float attack_windup = 0.7f;   // seconds from the start to the first strike
  float attack_windout = 0.4f;  // seconds after the last strike before the player is free
  float attack_energy = 1.0f;   // energy an attack costs
  const engine::Template* hit_fx = nullptr;   // created at the player when hurt
  const engine::Template* death_fx = nullptr; // created at the player at death
  std::string hit_sound;                      // played on the "player" channel when hurt
  std::string death_sound;                    // played on the "player" channel at death

  FK_REFLECT(PlayerCharacterCombat)
  FK_FIELD(attack_type)
  FK_FIELD(hand_damage)
  FK_FIELD(base_armor)
  FK_FIELD(attack_range)
  FK_FIELD(attack_cooldown)
  FK_FIELD(attack_windup)
  FK_FIELD(attack_windout)
  FK_FIELD(attack_energy)
  FK_FIELD(hit_fx)
  FK_FIELD(death_fx)
  FK_FIELD(hit_sound)
  FK_FIELD(death_sound)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<Destructible*, bool> onAttack; // (target or none, ranged): an attack starts
  engine::Event<Destructible*> onAttackHit;    // a melee strike hit its target
  engine::Event<> onDamaged;                   // the player was hurt
  engine::Event<> onDeath;                     // the player died (the animation listens)

  // ---- lifecycle ----
  void Awake() override;
  void Update() override;

  // ---- attacking ----
  void Attack() { DoAttackNoTarget(); }
  void Attack(Destructible* target) { DoAttack(target); }
  // Start an attack sequence; nothing while busy or cooling down.
  void DoAttack(Destructible* target);
  void DoAttackNoTarget();
  // One strike (the sequence calls them after the wind-up).
  void DoAttackStrike(Destructible* target, bool is_ranged);
  void DoAttackStrikeNoTarget();
  void CancelAttack();

  // ---- being hurt ----
  // Damage through armour and invulnerability; at least 1 point unless
  // invulnerability removes it.
  void TakeDamage(int damage);
  // The player dies, once: it stops moving, the death sound and effect play
  // and onDeath is raised. Nothing brings it back.
  void Kill();

  // ---- queries ----
  bool IsAttacking() const { return is_attacking; }
  bool IsDead() const { return is_dead; }
  bool CanAttack() const { return attack_type != PlayerAttackBehavior::NoAttack; }
  bool CanAttack(const Destructible* target) const;
  bool CanAutoAttack(const Destructible* target) const;
  int GetAttackDamage(const Destructible* target) const;
  float GetAttackRange() const;
  float GetAttackRange(const Destructible* target) const;
  float GetTargetAttackRange(const Destructible* target) const;
  bool IsAttackTargetInRange(const Destructible* target) const;
  int GetAttackStrikes() const;
  int GetAttackStrikes(const Destructible* target) const;
  float GetAttackStikesInterval() const;
  float GetAttackStikesInterval(const Destructible* target) const;
  float GetAttackCooldown() const;
  float GetAttackAnimSpeed() const;
  float GetAttackWindup() const;
  float GetAttackWindout() const;
  int GetArmor() const;
  glm::vec3 GetProjectileSpawnPos() const;
  glm::vec3 GetAimTarget(float distance) const;
  glm::vec3 GetAimDir() const;
  bool CanWeaponHitTarget(const Destructible* target) const;
  bool CanWeaponAttackRanged(const Destructible* target) const;
  bool CanWeaponAttack() const;
  bool HasRangedWeapon() const;
  bool HasRangedProjectile() const;
  // The equipped weapon's definition, or none.
  const ItemData* GetWeapon() const;

  // ---- kill counts of the player's record ----
  int CountTotalKilled(const Craftable* craftable) const;
  void ResetKillCount(const Craftable* craftable);
  void ResetKillCount();

  PlayerCharacter* GetCharacter() const { return character.Get(); }

  // ---- run-time state ----
  engine::Handle<PlayerCharacter> character;
  engine::Handle<PlayerCharacterAttribute> character_attr;
  uint64_t attack_routine = 0;
  float attack_timer = 0.0f; // seconds since the last attack ended
  bool is_dead = false;
  bool is_attacking = false;
  // The walk toward a moving target this component paused to strike; it
  // goes on when the target is out of reach again.
  bool walk_paused = false;

private:
  PlayerCharacterInventory* Inventory() const;
  std::shared_ptr<InventoryItemData> GetAmmo() const;
  float BonusTotal(int bonus_type, const Destructible* target) const;
  bool StartAttack();
  void UpdateAutoAttack();
  void Shoot(const ItemData* ammo_item, glm::vec3 start, glm::vec3 dir, float distance);
  static engine::Routine AttackRoutine(PlayerCharacterCombat* combat,
                                       engine::Handle<Destructible> target, bool has_target);
  void FinishAttack(bool has_target);
};

} // namespace Furrowkin
