#pragma once
// Coins in a slot turn into gold at a click: the whole stack goes into the
// player's purse.

#include "game/actions/a_action.h"

namespace Furrowkin {

class ActionGoldCoin : public AAction {
public:
  using AAction::CanDoAction;
  using AAction::DoAction;

  FK_REFLECT_DERIVED(ActionGoldCoin, AAction)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoSelectAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
