#pragma once
// Getting on a rideable animal.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionRide : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionRide, SAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
