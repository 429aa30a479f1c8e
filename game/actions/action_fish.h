#pragma once
// Fishing at a pond (an item provider): with a rod equipped and not while
// swimming, the player casts and waits `fish_time` seconds, counting as
// fishing all the while (the figure's fishing pose follows that), then
// lands a catch drawn from the pond's items and gains fishing experience.

#include "game/actions/s_action.h"

namespace Furrowkin {

class GroupData;

class ActionFish : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  static constexpr int kFishingXP = 10;

  const GroupData* fishing_rod = nullptr;
  float fish_time = 3.0f;

  FK_REFLECT_DERIVED(ActionFish, SAction)
  FK_FIELD(fishing_rod)
  FK_FIELD(fish_time)
  FK_REFLECT_END

  bool IsFishing() const override { return true; }
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
