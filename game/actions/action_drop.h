#pragma once
// Drop the stack of a slot on the ground.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionDrop : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionDrop, SAction)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
