#pragma once
// Till the ground in front of the character with the hoe of an equipment
// slot.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionHoe : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  float hoe_range = 1.0f; // how far ahead the ground is tilled

  FK_REFLECT_DERIVED(ActionHoe, SAction)
  FK_FIELD(hoe_range)
  FK_REFLECT_END

  // From the equipment panel only.
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
