#pragma once
// Put a fuel item (wood) on a fire pit: the pit gains its own
// `wood_add_fuel` worth of fuel and the slot loses one item.

#include "game/actions/m_action.h"

namespace Furrowkin {

class ActionAddFuel : public MAction {
public:
  using MAction::CanDoAction;
  using MAction::DoAction;

  FK_REFLECT_DERIVED(ActionAddFuel, MAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
};

} // namespace Furrowkin
