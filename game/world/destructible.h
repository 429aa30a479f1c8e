#pragma once
// Hit points of a world object: trees and rocks that are chopped and mined,
// crops, animals, the player's constructions, traps.
//
// It takes damage (never less than 1 a hit, whatever the armour), shakes and
// shows effects when hit, regenerates, and at zero dies: it drops its loot
// around itself, gives experience to the players near it when a player hit
// it, spills its storage, is remembered as removed in the world-state record
// and goes. Its hit points survive saves under "<uid>_hp". The finders give
// the nearest attackable objects to combat and to towers.

#include "engine/content/template.h"
#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/data/group_data.h"
#include "game/data/s_data.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Routine;
} // namespace engine

namespace Furrowkin {

class PlayerCharacter;
class Selectable;
class UniqueID;

// The side an object is on.
enum class AttackTeam : int32_t {
  Neutral = 0,
  Ally = 10,
  Enemy = 20,
  CantAttack = 50, // cannot be attacked at all
};
FK_ENUM(AttackTeam, Neutral, Ally, Enemy, CantAttack)

class Destructible : public engine::Component {
public:
  // ---- settings ----
  int hp = 100;          // current hit points; the content value is also the maximum
  int armor = 0;         // subtracted from each hit
  float hp_regen = 0.0f; // hit points per game hour
  AttackTeam target_team = AttackTeam::Neutral;
  const GroupData* target_group = nullptr;  // how creatures recognise their own kind
  const GroupData* required_item = nullptr; // the player needs an equipped item of this group
  bool attack_melee_only = true;
  float hit_range = 1.0f; // added to an attacker's reach
  int xp = 0;
  std::string xp_type; // the level track the experience goes to
  std::vector<const SData*> loots;
  bool shake_on_hit = true;
  float destroy_delay = 0.0f; // seconds between death and removal
  engine::Handle<engine::GameObject> attack_center;
  const engine::Template* hp_bar = nullptr;
  const engine::Template* hit_fx = nullptr;
  const engine::Template* death_fx = nullptr;
  std::string hit_sound;
  std::string death_sound;

  FK_REFLECT(Destructible)
  FK_FIELD(hp)
  FK_FIELD(armor)
  FK_FIELD(hp_regen)
  FK_FIELD(target_team)
  FK_FIELD(target_group)
  FK_FIELD(required_item)
  FK_FIELD(attack_melee_only)
  FK_FIELD(hit_range)
  FK_FIELD(xp)
  FK_FIELD(xp_type)
  FK_FIELD(loots)
  FK_FIELD(shake_on_hit)
  FK_FIELD(destroy_delay)
  FK_FIELD(attack_center)
  FK_FIELD(hp_bar)
  FK_FIELD(hit_fx)
  FK_FIELD(death_fx)
  FK_FIELD(hit_sound)
  FK_FIELD(death_sound)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<Destructible*> onDamagedBy;
  engine::Event<PlayerCharacter*> onDamagedByPlayer;
  engine::Event<> onDamaged;
  engine::Event<> onDeath;
  // Class-wide, for the players (who sit above): a destructible a player hit
  // was killed, and every player nearer than kXPRange gains its xp.
  static inline engine::Event<const Destructible*> onAnyXPLoot;
  static constexpr float kXPRange = 20.0f;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- damage ----
  void TakeDamage(Destructible* attacker, int damage);
  void TakeDamage(PlayerCharacter* attacker, int damage);
  void TakeDamage(int damage);
  // At least 1 point a hit; stored under the hit-point key.
  void ApplyDamage(int damage);
  void Heal(int value);

  // ---- dying ----
  void Kill();
  // Dies without loot, experience, storage spill or death effects.
  void KillNoLoot();
  // Kill() after `delay` seconds of engine time.
  void KillIn(float delay);
  // Alive again at full hit points (a creature reset).
  void Reset();
  // The steps of dying, each callable alone.
  void SpawnLoots();
  void SpawnLoot(const SData* item, int quantity);
  glm::vec3 GetLootRandomPos() const;
  void GiveXPLoot();
  void DropStorage();
  void KillFX();

  void ShakeFX(float intensity, float duration);

  // ---- state ----
  bool HasUID() const;
  std::string GetUID() const;
  // The identifier followed by "_hp"; "" without an identifier.
  std::string GetHpUID() const;
  bool IsDead() const { return dead; }
  int GetMaxHP() const { return max_hp; }
  Selectable* GetSelectable() const;
  glm::vec3 GetCenter() const;
  bool CanBeAttacked() const;
  bool CanAttackRanged() const;

  // ---- finders (over the switched-on selectables) ----
  static Destructible* GetNearest(glm::vec3 pos, float range);
  static Destructible* GetNearestAttack(AttackTeam team, glm::vec3 pos, float range);
  // The nearest one that `can_auto_attack` accepts (the player's combat asks
  // its own permission).
  static Destructible*
  GetNearestAutoAttack(glm::vec3 pos, float range,
                       const std::function<bool(const Destructible&)>& can_auto_attack);

  // ---- run-time state ----
  bool hit_by_player = false;
  bool dead = false;
  engine::Handle<Selectable> select;
  std::vector<engine::Handle<engine::Collider>> colliders;
  engine::Handle<UniqueID> unique_id;
  glm::vec3 shake_center{0.0f};
  glm::vec3 shake_vector{0.0f};
  bool is_shaking = false;
  float shake_timer = 0.0f;
  float shake_intensity = 1.0f;
  int max_hp = 0;
  float hp_regen_val = 0.0f;
  engine::Handle<engine::GameObject> hbar;

private:
  // Shaking, a health bar to show or hit points to regenerate.
  bool NeedsFrameUpdate() const;
  void DeathState();
  void Die(bool with_loot);
  bool IsShownNearCamera() const;
  static engine::Routine KillRoutine(Destructible* destructible, float delay);
};

} // namespace Furrowkin
