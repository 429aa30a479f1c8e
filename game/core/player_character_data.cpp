#include "game/core/player_character_data.h"

// The record's own bookkeeping; what follows the level tracks of the content
// is in player_character_data_levels.cpp, so that the save code links
// without the game's content.

#include "game/core/player_data.h"

#include <algorithm>

namespace Furrowkin {

namespace {
// Removes the keys whose value is none (a damaged or hand-edited file can
// hold them; gameplay code expects every entry to be there).
template <typename Map> void DropEmpty(Map& map) {
  std::vector<std::decay_t<decltype(map.begin()->key)>> empty;
  for (const auto& e : map)
    if (!e.value) empty.push_back(e.key);
  for (const auto& key : empty) map.Remove(key);
}
void AddCount(engine::Dictionary<std::string, int>& counts, const std::string& id, int value) {
  if (id.empty()) return;
  int total = counts.GetOr(id, 0) + value;
  if (total <= 0)
    counts.Remove(id);
  else
    counts.Set(id, total);
}
} // namespace

PlayerCharacterData* PlayerCharacterData::Get(int player_id) {
  PlayerData* record = PlayerData::Get();
  return record ? record->GetPlayerCharacter(player_id) : nullptr;
}

void PlayerCharacterData::FixData() {
  DropEmpty(levels);
  DropEmpty(timed_bonus_effects);
  DropEmpty(pets);
}

std::vector<std::string> PlayerCharacterData::PetUIDs() const {
  std::vector<std::string> uids;
  uids.reserve(static_cast<size_t>(pets.Count()));
  for (const auto& e : pets) uids.push_back(e.key);
  return uids;
}

// ---- attributes ----

bool PlayerCharacterData::HasAttribute(AttributeType type) const {
  return attributes.ContainsKey(type);
}

float PlayerCharacterData::GetAttributeValue(AttributeType type) const {
  return attributes.GetOr(type, 0.0f);
}

void PlayerCharacterData::SetAttributeValue(AttributeType type, float value, float max) {
  attributes.Set(type, std::clamp(value, 0.0f, std::max(max, 0.0f)));
}

void PlayerCharacterData::AddAttributeValue(AttributeType type, float value, float max) {
  const float* current = attributes.Find(type);
  SetAttributeValue(type, current ? *current + value : value, max);
}

// ---- timed bonuses ----

void PlayerCharacterData::AddTimedBonus(BonusType type, float value, float duration) {
  const auto* running = timed_bonus_effects.Find(type);
  if (running && *running && duration <= (*running)->time) return;
  timed_bonus_effects.Set(type, std::make_shared<TimedBonusData>(type, duration, value));
}

void PlayerCharacterData::RemoveTimedBonus(BonusType type) {
  timed_bonus_effects.Remove(type);
}

float PlayerCharacterData::GetTotalTimedBonus(BonusType type) const {
  const auto* running = timed_bonus_effects.Find(type);
  if (!running || !*running || (*running)->time <= 0.0f) return 0.0f;
  return (*running)->value;
}

// ---- levels ----

PlayerLevelData* PlayerCharacterData::GetLevelData(const std::string& id) {
  if (auto* entry = levels.Find(id); entry && *entry) return entry->get();
  auto entry = std::make_shared<PlayerLevelData>(id);
  levels.Set(id, entry);
  return entry.get();
}

void PlayerCharacterData::GainXP(const std::string& id, int xp) {
  GetLevelData(id)->xp += xp;
}

void PlayerCharacterData::SetXP(const std::string& id, int xp) {
  GetLevelData(id)->xp = xp;
}

int PlayerCharacterData::GetLevel(const std::string& id) {
  return GetLevelData(id)->level;
}

int PlayerCharacterData::GetXP(const std::string& id) {
  return GetLevelData(id)->xp;
}

// ---- learned recipes ----

void PlayerCharacterData::UnlockID(const std::string& id) {
  if (!id.empty()) unlocked_ids.Set(id, true);
}

void PlayerCharacterData::RemoveUnlockedID(const std::string& id) {
  unlocked_ids.Remove(id);
}

bool PlayerCharacterData::IsIDUnlocked(const std::string& id) const {
  return unlocked_ids.GetOr(id, false);
}

// ---- counters ----

void PlayerCharacterData::AddCraftCount(const std::string& craft_id, int value) {
  AddCount(crafted_count, craft_id, value);
}
int PlayerCharacterData::GetCraftCount(const std::string& craft_id) const {
  return crafted_count.GetOr(craft_id, 0);
}
void PlayerCharacterData::ResetCraftCount(const std::string& craft_id) {
  crafted_count.Remove(craft_id);
}
void PlayerCharacterData::ResetCraftCount() {
  crafted_count.Clear();
}

void PlayerCharacterData::AddKillCount(const std::string& craft_id, int value) {
  AddCount(kill_count, craft_id, value);
}
int PlayerCharacterData::GetKillCount(const std::string& craft_id) const {
  return kill_count.GetOr(craft_id, 0);
}
void PlayerCharacterData::ResetKillCount(const std::string& craft_id) {
  kill_count.Remove(craft_id);
}
void PlayerCharacterData::ResetKillCount() {
  kill_count.Clear();
}

// ---- pets ----

void PlayerCharacterData::AddPet(const std::string& uid, const std::string& pet_id) {
  pets.Set(uid, std::make_shared<PlayerPetData>(pet_id, uid));
}

void PlayerCharacterData::RemovePet(const std::string& uid) {
  pets.Remove(uid);
}

} // namespace Furrowkin
