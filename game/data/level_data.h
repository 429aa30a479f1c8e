#pragma once
// One step of an experience level track: the experience needed to reach
// `level` of track `id`, and what reaching it grants. Tracks are named by
// id ("farming", "crafting"); a definition's craft_xp_type feeds one. Steps
// of a track may be listed in any order.

#include "game/data/craft_data.h"
#include "game/data/data_enums.h"
#include "game/data/group_data.h"

#include "engine/core/asset.h"
#include "engine/core/reflect.h"

#include <string>
#include <string_view>
#include <vector>

namespace Furrowkin {

// A permanent bonus granted from a level on.
struct LevelUnlockBonus {
  BonusType bonus = BonusType::None;
  float bonus_value = 0.0f;
  const GroupData* target_group = nullptr; // none: applies generally

  FK_REFLECT(LevelUnlockBonus)
  FK_FIELD(bonus)
  FK_FIELD(bonus_value)
  FK_FIELD(target_group)
  FK_REFLECT_END
};

class LevelData : public engine::Asset {
public:
  std::string id; // the level track
  int level = 0;
  int xp_required = 0;
  std::vector<LevelUnlockBonus> unlock_bonuses;
  std::vector<const CraftData*> unlock_craft; // unlocked for crafting at this level

  static void Load(std::string_view folder);
  static const std::vector<const LevelData*>& GetAll();

  // The step of track `id` at `level`; beyond the track, its highest step.
  static const LevelData* GetLevel(const std::string& id, int level);
  // The highest step of the track (the earliest of equal levels), or nullptr.
  static const LevelData* GetMaxLevel(const std::string& id);
  // The step whose experience range holds `xp`; the highest step when `xp`
  // reaches it or lies below every step.
  static const LevelData* GetLevelByXP(const std::string& id, int xp);

  FK_REFLECT(LevelData)
  FK_FIELD(id, engine::FieldOptions::kRequired)
  FK_FIELD(level)
  FK_FIELD(xp_required)
  FK_FIELD(unlock_bonuses)
  FK_FIELD(unlock_craft)
  FK_REFLECT_END

private:
  static std::vector<const LevelData*> level_data;
};

} // namespace Furrowkin
