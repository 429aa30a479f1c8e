#pragma once
// Dig with the shovel in an equipment slot: the nearest buried spot within
// reach is dug up, or else the nearest plant is dug out (killed).

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionDig : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  float dig_range = 2.0f;
  float energy = 1.0f;

  FK_REFLECT_DERIVED(ActionDig, SAction)
  FK_FIELD(dig_range)
  FK_FIELD(energy)
  FK_REFLECT_END

  // From the equipment panel only, with enough energy.
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
