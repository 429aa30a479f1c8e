#pragma once
// Cut a plant back to its first stage (mowing a bush): it drops its loot
// once but keeps growing from the start.

#include "game/actions/a_action.h"

namespace Furrowkin {

class ActionCutPlant : public AAction {
public:
  using AAction::CanDoAction;
  using AAction::DoAction;

  FK_REFLECT_DERIVED(ActionCutPlant, AAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
