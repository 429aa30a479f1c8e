#pragma once
// The attributes of a player character: health, energy, hunger, thirst,
// happiness, heat and up to five more. Each one has a start and a maximum
// value and changes every frame at a rate per game hour; an empty one slows
// the character, weakens its attacks and can drain its health; a health of
// zero kills it. Bonuses from skill levels, equipment, auras and timed
// effects raise rates and maximums. Experience turns into levels here.
//
// The values live in the player's record (PlayerCharacterData), so a save
// at any moment holds them.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflect.h"
#include "game/data/attribute_data.h"
#include "game/data/data_enums.h"

#include <functional>
#include <string>
#include <vector>

namespace Furrowkin {

class ActionSleep;
class GroupData;
class PlayerCharacter;
class PlayerCharacterData;

class PlayerCharacterAttribute : public engine::Component {
public:
  // ---- settings ----
  std::vector<const AttributeData*> attributes; // which attributes this character has

  FK_REFLECT(PlayerCharacterAttribute)
  FK_FIELD(attributes)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<> onGainLevel;

  // ---- what other pieces provide ----

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- attributes (only defined ones change; values stay in 0 .. max) ----
  void AddAttribute(AttributeType type, float value);
  void SetAttribute(AttributeType type, float value);
  // Back to the start value (health and energy at every new day).
  void ResetAttribute(AttributeType type);
  float GetAttributeValue(AttributeType type) const;
  bool HasAttribute(AttributeType type) const;
  // The first definition of that type, or none.
  const AttributeData* GetAttribute(AttributeType type) const;
  // The definition's maximum plus its maximum bonus; 100 when not defined.
  float GetAttributeMax(AttributeType type) const;

  // ---- bonuses ----
  // Every source of `type` aimed at `target` (none aims at everything):
  // skill levels, equipment, auras, and for no target the timed bonuses.
  float GetBonusEffectTotalSingle(BonusType type, const GroupData* target) const;
  // The general total plus the total aimed at each target.
  float GetBonusEffectTotal(BonusType type, const std::vector<const GroupData*>& targets) const;

  // ---- penalties of empty attributes ----
  float GetSpeedMult() const;
  float GetAttackMult() const;
  bool IsDepletingHP() const { return depleting; }

  // ---- experience and levels ----
  void GainXP(const std::string& id, int xp);
  // Gains every level the experience reaches, several at once if need be.
  void CheckLevel(const std::string& id);
  // The next level: its crafts are learned and onGainLevel fires.
  void GainLevel(const std::string& id);
  int GetLevel(const std::string& id) const;
  int GetXP(const std::string& id) const;

  PlayerCharacter* GetCharacter() const;
  // The record of the character's player; none without a current record.
  PlayerCharacterData* CharacterData() const;

  // ---- run-time state ----
  float move_speed_mult = 1.0f;
  float attack_mult = 1.0f;
  bool depleting = false; // an empty attribute is draining health

private:
  engine::Handle<PlayerCharacter> character_;
};

} // namespace Furrowkin
