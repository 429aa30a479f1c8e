// The player record's operations that follow the level tracks of the content
// (level steps and their bonuses). Kept apart from the record's bookkeeping
// (player_character_data.cpp) so that the save code links without the content.

#include "game/core/player_character_data.h"
#include "game/data/level_data.h"

#include <algorithm>

namespace Furrowkin {

void PlayerCharacterData::GainLevel(const std::string& id) {
  PlayerLevelData* entry = GetLevelData(id);
  const LevelData* current = LevelData::GetLevel(id, entry->level);
  const LevelData* next = LevelData::GetLevel(id, entry->level + 1);
  if (!next || next == current) return;
  entry->level = next->level;
  entry->xp = std::max(entry->xp, next->xp_required);
}

void PlayerCharacterData::SetLevel(const std::string& id, int level) {
  PlayerLevelData* entry = GetLevelData(id);
  const LevelData* current = LevelData::GetLevel(id, entry->level);
  const LevelData* target = LevelData::GetLevel(id, level);
  if (!target || target == current) return;
  entry->level = target->level;
  entry->xp = std::max(entry->xp, target->xp_required);
}

float PlayerCharacterData::GetLevelBonusValue(BonusType type, const GroupData* target) const {
  float total = 0.0f;
  for (const auto& [id, entry] : levels) {
    const LevelData* level = LevelData::GetLevel(id, entry->level);
    if (!level) continue;
    for (const LevelUnlockBonus& bonus : level->unlock_bonuses)
      if (bonus.bonus == type && bonus.target_group == target) total += bonus.bonus_value;
  }
  return total;
}

} // namespace Furrowkin
