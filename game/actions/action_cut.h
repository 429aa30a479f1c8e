#pragma once
// Cut an item with another (a knife on wood): the item carrying the action
// is used up and `cut_item` is gained.

#include "game/actions/m_action.h"

namespace Furrowkin {

class ActionCut : public MAction {
public:
  using MAction::CanDoAction;
  using MAction::DoAction;

  const ItemData* cut_item = nullptr;

  FK_REFLECT_DERIVED(ActionCut, MAction)
  FK_FIELD(cut_item)
  FK_REFLECT_END

  // The other slot holds an item of the merge target.
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot* slot_other) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot* slot_other) const override;
};

} // namespace Furrowkin
