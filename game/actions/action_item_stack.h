#pragma once
// Put a whole stack onto a pile of the same item (logs on a woodpile).

#include "game/actions/m_action.h"

namespace Furrowkin {

class ActionItemStack : public MAction {
public:
  using MAction::CanDoAction;
  using MAction::DoAction;

  FK_REFLECT_DERIVED(ActionItemStack, MAction)
  FK_REFLECT_END

  // The pile takes this item and is not full yet (the whole stack then goes,
  // even past the pile's limit).
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
};

} // namespace Furrowkin
