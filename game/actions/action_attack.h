#pragma once
// Attack the object (its hit points) from the world menu.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionAttack : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionAttack, SAction)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
