#pragma once
// Take an animal's product into a container from the item bar (a bucket
// under the cow): as collecting, and at the end the empty container is used
// up, so the bucket becomes a bucket of milk.

#include "game/actions/m_action.h"

namespace Furrowkin {

class ActionCollectProductFill : public MAction {
public:
  using MAction::CanDoAction;
  using MAction::DoAction;

  FK_REFLECT_DERIVED(ActionCollectProductFill, MAction)
  FK_REFLECT_END

  // The object is of the merge target's group and its animal has a product.
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
};

} // namespace Furrowkin
