#pragma once
// Open a storage chest: its slots show beside the player's inventory.

#include "game/actions/a_action.h"

namespace Furrowkin {

class ActionStorage : public AAction {
public:
  using AAction::CanDoAction;
  using AAction::DoAction;

  FK_REFLECT_DERIVED(ActionStorage, AAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
