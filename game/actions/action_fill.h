#pragma once
// Fill a container at a source (an empty bottle at the well): the empty
// item becomes `filled_item` in the same inventory.

#include "game/actions/m_action.h"

namespace Furrowkin {

class ActionFill : public MAction {
public:
  using MAction::CanDoAction;
  using MAction::DoAction;

  const ItemData* filled_item = nullptr;

  FK_REFLECT_DERIVED(ActionFill, MAction)
  FK_FIELD(filled_item)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
};

} // namespace Furrowkin
