#pragma once
// An automatic action: runs by itself when its object is used or its item's
// slot is clicked, without opening a menu.

#include "game/actions/s_action.h"

namespace Furrowkin {

class AAction : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  // Runs when the item's slot is selected (left click). Default: nothing.
  virtual void DoSelectAction(PlayerCharacter* character, ItemSlot* slot) const;

  FK_REFLECT_DERIVED(AAction, SAction)
  FK_REFLECT_END

protected:
  AAction() = default;
};

} // namespace Furrowkin
