#pragma once
// Read: an item (a book, a note) shows its title and description on reading
// panel 0; an object with a ReadObject (a sign) shows its title and text.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionRead : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionRead, SAction)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
