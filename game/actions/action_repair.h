#pragma once
// Repair with a repair kit: an item that wears back to its full durability,
// or an own construction (team Ally) back to its full hit points. The kit
// wears by one use each time.

#include "game/actions/m_action.h"

namespace Furrowkin {

class ActionRepair : public MAction {
public:
  using MAction::CanDoAction;
  using MAction::DoAction;

  float duration = 0.5f; // seconds

  FK_REFLECT_DERIVED(ActionRepair, MAction)
  FK_FIELD(duration)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot* slot_other) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot* slot_other) const override;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
};

} // namespace Furrowkin
