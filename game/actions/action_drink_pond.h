#pragma once
// Drink from a pond or a well: the amounts go to health, energy, hunger,
// happiness and thirst.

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
  float drink_thirst = 0.0f; // water quenches thirst first of all

  FK_REFLECT_DERIVED(ActionDrinkPond, SAction)
  FK_FIELD(drink_hp)
  FK_FIELD(drink_energy)
  FK_FIELD(drink_hunger)
  FK_FIELD(drink_happy)
  FK_FIELD(drink_thirst)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
