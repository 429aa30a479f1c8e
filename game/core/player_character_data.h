#pragma once
// The saved record of one player (position, gold, attributes, levels, timed
// bonuses, counters, learned recipes, pets) and the small records it holds.
// The world-state record keeps one per player id and creates it on first use.
// What follows the content's level tracks is defined in
// player_character_data_levels.cpp, which furrowkin-save does not link.

#include "engine/core/reflect.h"
#include "engine/serial/dictionary.h"
#include "engine/serial/nullable_string.h"
#include "game/core/world_records.h"
#include "game/data/data_enums.h"

#include <memory>
#include <string>
#include <vector>

namespace Furrowkin {

// Progress on one level track (a skill).
class PlayerLevelData {
public:
  engine::NullableString id;
  int level = 1;
  int xp = 0;

  PlayerLevelData() = default;
  explicit PlayerLevelData(std::string id) : id(std::move(id)) {}

  FK_REFLECT(PlayerLevelData)
  FK_FIELD(id)
  FK_FIELD(level)
  FK_FIELD(xp)
  FK_REFLECT_END
};

// A running timed bonus (from food or potions).
class TimedBonusData {
public:
  BonusType bonus = BonusType::None;
  float time = 0.0f; // game hours left
  float value = 0.0f;

  TimedBonusData() = default;
  TimedBonusData(BonusType bonus, float time, float value)
      : bonus(bonus), time(time), value(value) {}

  FK_REFLECT(TimedBonusData)
  FK_FIELD(bonus)
  FK_FIELD(time)
  FK_FIELD(value)
  FK_REFLECT_END
};

// A pet the player owns.
class PlayerPetData {
public:
  engine::NullableString pet_id; // the pet's CharacterData id
  engine::NullableString uid;    // the pet object's unique id

  PlayerPetData() = default;
  PlayerPetData(std::string pet_id, std::string uid)
      : pet_id(std::move(pet_id)), uid(std::move(uid)) {}

  FK_REFLECT(PlayerPetData)
  FK_FIELD(pet_id)
  FK_FIELD(uid)
  FK_REFLECT_END
};

class GroupData;

class PlayerCharacterData {
public:
  int player_id = 0;
  Vector3Data position; // last known position, written every frame by the character
  int gold = 0;
  engine::Dictionary<std::string, std::shared_ptr<PlayerLevelData>> levels;
  engine::Dictionary<AttributeType, float> attributes; // a missing key reads as 0
  engine::Dictionary<BonusType, std::shared_ptr<TimedBonusData>> timed_bonus_effects;
  engine::Dictionary<std::string, int> crafted_count;
  engine::Dictionary<std::string, int> kill_count;
  engine::Dictionary<std::string, bool> unlocked_ids;                   // learned recipe ids
  engine::Dictionary<std::string, std::shared_ptr<PlayerPetData>> pets; // by the pet's unique id

  PlayerCharacterData() = default;
  explicit PlayerCharacterData(int player_id) : player_id(player_id) {}

  // The current world-state record's entry for the player, created on first
  // use; none without a current record.
  static PlayerCharacterData* Get(int player_id);

  // Repairs a record read from a file: entries without a record are dropped.
  void FixData();

  // The unique ids of the owned pets, in map order.
  std::vector<std::string> PetUIDs() const;

  // ---- attributes (values are clamped to 0 .. max) ----
  bool HasAttribute(AttributeType type) const;
  float GetAttributeValue(AttributeType type) const; // 0 when absent
  void SetAttributeValue(AttributeType type, float value, float max);
  // Adds to the stored value, or stores `value` when absent.
  void AddAttributeValue(AttributeType type, float value, float max);

  // ---- timed bonuses (at most one per type) ----
  // A new bonus replaces a running one only when it lasts longer than the
  // time the running one has left; otherwise the running one stays as it is.
  void AddTimedBonus(BonusType type, float value, float duration);
  void RemoveTimedBonus(BonusType type);
  // The running bonus's value while it has time left, else 0.
  float GetTotalTimedBonus(BonusType type) const;

  // ---- levels ----
  // The entry of a level track, created at level 1 with no experience.
  PlayerLevelData* GetLevelData(const std::string& id);
  void GainXP(const std::string& id, int xp); // adds, no level check
  void SetXP(const std::string& id, int xp);
  int GetLevel(const std::string& id);
  int GetXP(const std::string& id);
  // Moves the track to its next defined level (nothing at the highest);
  // experience rises to at least what that level requires.
  void GainLevel(const std::string& id);
  void SetLevel(const std::string& id, int level);
  // Sum of the bonuses of that type and target granted by the current level
  // of every track (not those of lower levels).
  float GetLevelBonusValue(BonusType type, const GroupData* target) const;

  // ---- learned recipes ----
  void UnlockID(const std::string& id);
  void RemoveUnlockedID(const std::string& id);
  bool IsIDUnlocked(const std::string& id) const;

  // ---- counters (an entry at 0 or below is removed) ----
  void AddCraftCount(const std::string& craft_id, int value);
  int GetCraftCount(const std::string& craft_id) const;
  void ResetCraftCount(const std::string& craft_id);
  void ResetCraftCount();
  void AddKillCount(const std::string& craft_id, int value);
  int GetKillCount(const std::string& craft_id) const;
  void ResetKillCount(const std::string& craft_id);
  void ResetKillCount();

  // ---- pets ----
  void AddPet(const std::string& uid, const std::string& pet_id);
  void RemovePet(const std::string& uid);

  FK_REFLECT(PlayerCharacterData)
  FK_FIELD(player_id)
  FK_FIELD(position)
  FK_FIELD(gold)
  FK_FIELD(levels)
  FK_FIELD(attributes)
  FK_FIELD(timed_bonus_effects)
  FK_FIELD(crafted_count)
  FK_FIELD(kill_count)
  FK_FIELD(unlocked_ids)
  FK_FIELD(pets)
  FK_REFLECT_END
};

} // namespace Furrowkin
