#pragma once
// A merge action: an item combined with another item (seeds into a pot) or
// with a world object (the watering can on a plant). `merge_target` is the
// group the other party must belong to; unset means anything.

#include "game/actions/s_action.h"
#include "game/data/group_data.h"

namespace Furrowkin {

class ItemData;

class MAction : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  const GroupData* merge_target = nullptr;

  // How far an item's menu looks for an object of the merge target group
  // (it must then be within use range).
  static constexpr float kMenuSearchRange = 999.0f;

  // Runs the item of `slot` on the item of `slot_other`. Default: nothing.
  virtual void DoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot* slot_other) const;
  // Runs the item of `slot` on a world object. Default: nothing.
  virtual void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const;
  // Default: the target slot holds an item the merge target accepts.
  virtual bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot* slot_target) const;
  // Default: the object exists and the merge target accepts it.
  virtual bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const;

  // From an item's menu: only when an object of the merge target group is
  // within use range of the character and the merge can run on it; never
  // for a merge action without a target.
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  // From an item's menu: runs on the nearest object of the merge target group.
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  // The merge target is unset or `item` is in that group.
  bool AcceptsItem(const ItemData* item) const;

  FK_REFLECT_DERIVED(MAction, SAction)
  FK_FIELD(merge_target)
  FK_REFLECT_END

protected:
  MAction() = default;
};

} // namespace Furrowkin
