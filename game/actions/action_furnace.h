#pragma once
// Put an item in a furnace (ore): the furnace produces `item_quantity_out`
// of `melt_item` in `duration` game hours from `item_quantity_in` of it.

#include "game/actions/m_action.h"
#include "game/data/item_data.h"

namespace Furrowkin {

class ActionFurnace : public MAction {
public:
  using MAction::CanDoAction;
  using MAction::DoAction;

  const ItemData* melt_item = nullptr; // what comes out
  int item_quantity_in = 1;
  int item_quantity_out = 1;
  float duration = 1.0f; // game hours

  FK_REFLECT_DERIVED(ActionFurnace, MAction)
  FK_FIELD(melt_item)
  FK_FIELD(item_quantity_in)
  FK_FIELD(item_quantity_out)
  FK_FIELD(duration)
  FK_REFLECT_END

  // The furnace makes nothing else and has room for the whole output, and
  // the slot holds enough to put in.
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
};

} // namespace Furrowkin
