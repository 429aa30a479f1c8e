#pragma once
// Eat the food of a slot.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionEat : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionEat, SAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
