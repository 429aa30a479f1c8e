#pragma once
// Place the item of a slot into the world (a construction kit, a creature):
// build mode starts for what the item builds, paid with one item of the slot.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionBuild : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionBuild, SAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
