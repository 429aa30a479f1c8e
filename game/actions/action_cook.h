#pragma once
// Cook a raw item on a cooking object (a fire): after a short wait the raw
// item becomes `cooked_item`, for some energy.

#include "game/actions/m_action.h"

#include <string>

namespace Furrowkin {

class ActionCook : public MAction {
public:
  using MAction::CanDoAction;
  using MAction::DoAction;

  const ItemData* cooked_item = nullptr;
  float duration = 0.5f; // seconds
  float energy = 1.0f;

  FK_REFLECT_DERIVED(ActionCook, MAction)
  FK_FIELD(cooked_item)
  FK_FIELD(duration)
  FK_FIELD(energy)
  FK_REFLECT_END

  // Only the energy is asked: the object's group was tested when the action
  // was found for it.
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
};

} // namespace Furrowkin
