#pragma once
// Pick a placed construction or a creature back up as its item.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionTake : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionTake, SAction)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
