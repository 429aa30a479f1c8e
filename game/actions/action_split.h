#pragma once
// Split a stack in two: half of it (rounded down) goes into an empty slot.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionSplit : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionSplit, SAction)
  FK_REFLECT_END

  // A stack of at least 2 in an inventory with an empty slot.
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  // Nothing is taken from the stack unless an empty slot receives the half:
  // the slot's own inventory, else the player's inventory that can take it.
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
