#pragma once
// Lie down in a bed: time runs `sleep_speed_mult` times faster while the
// character sleeps, and its attributes change by the amounts per game hour
// until it moves or is woken.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionSleep : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  float sleep_hp_hour = 0.0f;
  float sleep_energy_hour = 0.0f;
  float sleep_hunger_hour = 0.0f;
  float sleep_hapiness_hour = 0.0f;
  float sleep_speed_mult = 8.0f;

  FK_REFLECT_DERIVED(ActionSleep, SAction)
  FK_FIELD(sleep_hp_hour)
  FK_FIELD(sleep_energy_hour)
  FK_FIELD(sleep_hunger_hour)
  FK_FIELD(sleep_hapiness_hour)
  FK_FIELD(sleep_speed_mult)
  FK_REFLECT_END

  // Only on a construction (a bed).
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
