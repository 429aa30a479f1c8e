#pragma once
// Fill a container from a source that holds a count (a milk churn, a
// honey hive): the source loses one, the empty item becomes `filled_item`.

#include "game/actions/m_action.h"

namespace Furrowkin {

class ActionFillProvider : public MAction {
public:
  using MAction::CanDoAction;
  using MAction::DoAction;

  const ItemData* filled_item = nullptr;

  FK_REFLECT_DERIVED(ActionFillProvider, MAction)
  FK_FIELD(filled_item)
  FK_REFLECT_END

  // The object's provider holds at least one.
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
};

} // namespace Furrowkin
