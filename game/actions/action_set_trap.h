#pragma once
// Arm a sprung trap again.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionSetTrap : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionSetTrap, SAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
