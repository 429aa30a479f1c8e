#pragma once
// Pick the fruit of a plant (the ripe radish, the ear of wheat).

#include "game/actions/a_action.h"

namespace Furrowkin {

class Plant;

class ActionHarvest : public AAction {
public:
  using AAction::CanDoAction;
  using AAction::DoAction;

  float energy = 1.0f;

  FK_REFLECT_DERIVED(ActionHarvest, AAction)
  FK_FIELD(energy)
  FK_REFLECT_END

  // A plant carrying its fruit, and enough energy.
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  // Gives the plant's fruit to the character when it can take it; true when
  // it did.
  static bool Harvest(Plant* plant, PlayerCharacter* character);
};

} // namespace Furrowkin
