#pragma once
// Talk to a shop keeper: the shop panel opens with its goods.

#include "game/actions/a_action.h"

namespace Furrowkin {

class ActionShop : public AAction {
public:
  using AAction::CanDoAction;
  using AAction::DoAction;

  FK_REFLECT_DERIVED(ActionShop, AAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
