#pragma once
// Equip the item of a slot, or take off the one of an equipment slot.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionEquip : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionEquip, SAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
