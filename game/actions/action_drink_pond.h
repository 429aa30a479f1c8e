#pragma once
// Drink from a pond or a well: the four amounts go to health, energy,
// hunger and happiness.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionDrinkPond : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  float drink_hp = 0.0f;
  float drink_energy = 0.0f;
  float drink_hunger = 0.0f;
  float drink_happy = 0.0f;

  FK_REFLECT_DERIVED(ActionDrinkPond, SAction)
  FK_FIELD(drink_hp)
  FK_FIELD(drink_energy)
  FK_FIELD(drink_hunger)
  FK_FIELD(drink_happy)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
