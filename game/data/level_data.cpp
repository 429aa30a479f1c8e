/*
 * Gathers the level steps of a folder into one static list and answers look-ups by walking it.
 * Load has to run before the look-ups, which find no steps otherwise, and running it again
 * replaces the list.
 */
#include "game/data/level_data.h"

#include "game/data/item_data.h"

#include "engine/content/asset_database.h"
#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(LevelData)

std::vector<const LevelData*> LevelData::level_data;

void LevelData::Load(std::string_view folder) {
  level_data.clear();
  for (LevelData* data : engine::AssetDatabase::GetAll<LevelData>(folder))
    level_data.push_back(data);
}

const std::vector<const LevelData*>& LevelData::GetAll() {
  return level_data;
}

const LevelData* LevelData::GetLevel(const std::string& id, int level) {
  for (const LevelData* step : level_data) {
    if (step->id == id && step->level == level) return step;
  }
  return GetMaxLevel(id);
}

const LevelData* LevelData::GetMaxLevel(const std::string& id) {
  const LevelData* best = nullptr;
  for (const LevelData* step : level_data) {
    if (step->id == id && (!best || step->level > best->level)) best = step;
  }
  return best;
}

const LevelData* LevelData::GetLevelByXP(const std::string& id, int xp) {
  const LevelData* lowest = nullptr;
  for (const LevelData* step : level_data) {
    if (step->id != id) continue;
    if (!lowest || step->xp_required < lowest->xp_required) lowest = step;
    // GetLevel falls back to the top step, so the top step gets itself as `next`: its range is
    // empty and the loop moves on. With steps at 0, 100 and 250 experience, 120 returns the second
    // and 300 ends at GetMaxLevel.
    const LevelData* next = GetLevel(id, step->level + 1);
    if (xp >= step->xp_required && xp < next->xp_required) return step;
  }
  // Experience below every step counts as the lowest step, not the highest:
  // the top of a track belongs only to those who reached it.
  if (lowest && xp < lowest->xp_required) return lowest;
  return GetMaxLevel(id);
}

} // namespace Furrowkin
