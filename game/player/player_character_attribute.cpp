#include "game/player/player_character_attribute.h"
#include "game/world/bonus_aura.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/inventory_data.h"
#include "game/core/player_character_data.h"
#include "game/core/the_game.h"
#include "game/data/bonus_effect_data.h"
#include "game/data/item_data.h"
#include "game/data/level_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_combat.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterAttribute)

namespace {

// Also the threshold for death: a health of 0.005 kills although it is not exactly zero.
constexpr float kEmpty = 0.01f; // below this an attribute counts as empty
constexpr float kDefaultMax = 100.0f;
// Keeps the multipliers above zero however many penalties are multiplied together.
constexpr float kMultFloor = 0.01f;

} // namespace

// ---- lifecycle ----

void PlayerCharacterAttribute::Awake() {
  character_ = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
}

void PlayerCharacterAttribute::Start() {
  PlayerCharacterData* data = CharacterData();
  if (!data) return;
  // A new player starts at the start values; a loaded one keeps its own.
  for (const AttributeData* attribute : attributes)
    if (attribute && !data->HasAttribute(attribute->type))
      data->SetAttributeValue(attribute->type, attribute->start_value, attribute->max_value);
}

void PlayerCharacterAttribute::Update() {
  TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  PlayerCharacter* character = GetCharacter();
  PlayerCharacterData* data = CharacterData();
  if (!character || !data || character->IsDead()) return;

  const float hours = (game ? game->game_speed_per_sec : 0.0f) * engine::Time::DeltaTime();

  for (const AttributeData* attribute : attributes) {
    if (!attribute) continue;
    float rate =
        attribute->value_per_hour +
        GetBonusEffectTotalSingle(BonusEffectData::GetAttributeBonusType(attribute->type), nullptr);
    AddAttribute(attribute->type, rate * hours);
  }

  move_speed_mult = 1.0f;
  attack_mult = 1.0f;
  depleting = false;
  for (const AttributeData* attribute : attributes) {
    if (!attribute || GetAttributeValue(attribute->type) >= kEmpty) continue;
    move_speed_mult *= attribute->deplete_move_mult;
    attack_mult *= attribute->deplete_attack_mult;
    AddAttribute(AttributeType::Health, attribute->deplete_hp_loss * hours);
    if (attribute->deplete_hp_loss < 0.0f) depleting = true;
  }

  // A character without a health value counts as dead. Its combat kills it;
  // a character without one lives on and the updates below still run.
  if (data->GetAttributeValue(AttributeType::Health) < kEmpty)
    if (auto* combat = character->gameObject().GetComponent<PlayerCharacterCombat>())
      combat->Kill();

  if (character->IsSleeping() && character->GetSleepTarget()) {
    const SleepEffect& gains = character->GetSleepEffect();
    AddAttribute(AttributeType::Health, gains.hp * hours);
    AddAttribute(AttributeType::Energy, gains.energy * hours);
    AddAttribute(AttributeType::Hunger, gains.hunger * hours);
    AddAttribute(AttributeType::Happiness, gains.happiness * hours);
  }
}

// ---- attributes ----

void PlayerCharacterAttribute::AddAttribute(AttributeType type, float value) {
  PlayerCharacterData* data = CharacterData();
  // The maximum is worked out on each call, so a bonus gained or lost counts from the next change
  // of the value.
  if (data && HasAttribute(type)) data->AddAttributeValue(type, value, GetAttributeMax(type));
}

void PlayerCharacterAttribute::SetAttribute(AttributeType type, float value) {
  PlayerCharacterData* data = CharacterData();
  if (data && HasAttribute(type)) data->SetAttributeValue(type, value, GetAttributeMax(type));
}

void PlayerCharacterAttribute::ResetAttribute(AttributeType type) {
  if (const AttributeData* attribute = GetAttribute(type))
    SetAttribute(type, attribute->start_value);
}

float PlayerCharacterAttribute::GetAttributeValue(AttributeType type) const {
  PlayerCharacterData* data = CharacterData();
  // Reads the record without asking for a definition, unlike the two setters above.
  return data ? data->GetAttributeValue(type) : 0.0f;
}

bool PlayerCharacterAttribute::HasAttribute(AttributeType type) const {
  return GetAttribute(type) != nullptr;
}

const AttributeData* PlayerCharacterAttribute::GetAttribute(AttributeType type) const {
  for (const AttributeData* attribute : attributes)
    if (attribute && attribute->type == type) return attribute;
  return nullptr;
}

float PlayerCharacterAttribute::GetAttributeMax(AttributeType type) const {
  const AttributeData* attribute = GetAttribute(type);
  if (!attribute) return kDefaultMax;
  // A max_value of 100 with a maximum bonus of 20 gives 120.
  return attribute->max_value +
         GetBonusEffectTotalSingle(BonusEffectData::GetAttributeMaxBonusType(type), nullptr);
}

// ---- bonuses ----

float PlayerCharacterAttribute::GetBonusEffectTotalSingle(BonusType type,
                                                          const GroupData* target) const {
  // Heat has no maximum bonus and the spare attributes no bonus at all.
  if (type == BonusType::None) return 0.0f;
  PlayerCharacterData* data = CharacterData();
  PlayerCharacter* character = GetCharacter();
  float total = 0.0f;
  if (data) total += data->GetLevelBonusValue(type, target);

  if (character) {
    if (std::shared_ptr<InventoryData> equip = character->GetEquipData()) {
      for (const auto& [slot, content] : equip->items) {
        const ItemData* item = content ? content->GetItem() : nullptr;
        if (!item) continue;
        for (const BonusEffectData* bonus : item->equip_bonus)
          if (bonus && bonus->type == type && bonus->target == target) total += bonus->value;
      }
    }
    // The bonus auras in the world (strictly nearer than their range).
    total += BonusAura::GetTotalBonus(type, target, character->GetPosition());
  }

  if (!target && data) total += data->GetTotalTimedBonus(type);
  return total;
}

float PlayerCharacterAttribute::GetBonusEffectTotal(
    BonusType type, const std::vector<const GroupData*>& targets) const {
  float total = GetBonusEffectTotalSingle(type, nullptr);
  // A group listed twice is counted twice, and a null entry adds the general total again.
  for (const GroupData* target : targets) total += GetBonusEffectTotalSingle(type, target);
  return total;
}

// ---- penalties ----

float PlayerCharacterAttribute::GetSpeedMult() const {
  return std::max(move_speed_mult, kMultFloor);
}

float PlayerCharacterAttribute::GetAttackMult() const {
  return std::max(attack_mult, kMultFloor);
}

// ---- experience and levels ----

void PlayerCharacterAttribute::GainXP(const std::string& id, int xp) {
  PlayerCharacterData* data = CharacterData();
  // Zero and negative amounts are ignored, so experience cannot be taken away through here.
  if (!data || xp <= 0) return;
  data->GainXP(id, xp);
  CheckLevel(id);
}

void PlayerCharacterAttribute::CheckLevel(const std::string& id) {
  PlayerCharacterData* data = CharacterData();
  if (!data) return;
  // Each pass reads the entry afresh and gains at most one step. If level 2 needs 100 xp, level 3
  // needs 200 and level 4 needs 400, then 250 xp carries level 1 to 3 in two passes and the third
  // returns. A missing current or next definition also ends it.
  while (true) {
    PlayerLevelData* entry = data->GetLevelData(id);
    const LevelData* current = LevelData::GetLevel(id, entry->level);
    const LevelData* next = LevelData::GetLevel(id, entry->level + 1);
    if (!current || !next || current == next || entry->xp < next->xp_required) return;
    // Copied before GainLevel changes the record, so the test below has the old level to compare
    // with.
    int before = entry->level;
    GainLevel(id);
    // A track whose steps do not climb (two steps of one level) ends here.
    if (data->GetLevelData(id)->level <= before) return;
  }
}

void PlayerCharacterAttribute::GainLevel(const std::string& id) {
  PlayerCharacterData* data = CharacterData();
  if (!data) return;
  data->GainLevel(id);
  // The level is read back after the gain, so the crafts unlocked are those of the new level. A
  // level without a definition unlocks nothing, but the event still fires.
  if (const LevelData* level = LevelData::GetLevel(id, data->GetLevel(id)))
    for (const CraftData* craft : level->unlock_craft)
      if (craft) data->UnlockID(craft->id);
  // Fired last, so listeners find the level and its crafts already in the record.
  onGainLevel.Invoke();
}

int PlayerCharacterAttribute::GetLevel(const std::string& id) const {
  PlayerCharacterData* data = CharacterData();
  // Without a record the character reads as level 1, with 0 experience from GetXP.
  return data ? data->GetLevel(id) : 1;
}

int PlayerCharacterAttribute::GetXP(const std::string& id) const {
  PlayerCharacterData* data = CharacterData();
  return data ? data->GetXP(id) : 0;
}

PlayerCharacter* PlayerCharacterAttribute::GetCharacter() const {
  return character_.Get();
}

PlayerCharacterData* PlayerCharacterAttribute::CharacterData() const {
  PlayerCharacter* character = GetCharacter();
  // Looked up on every call instead of being cached, so the methods here work on whichever record
  // the character currently returns.
  return character ? character->Data() : nullptr;
}

} // namespace Furrowkin
