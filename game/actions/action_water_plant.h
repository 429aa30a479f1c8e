#pragma once
// Water a plant or a soil tile with a watering tool in hand. A tool that
// wears by use loses one use; any other (a bucket) is used up and leaves its
// empty container in the hand.

#include "game/actions/a_action.h"

namespace Furrowkin {

class GroupData;

class ActionWaterPlant : public AAction {
public:
  using AAction::CanDoAction;
  using AAction::DoAction;

  const GroupData* required_item = nullptr; // the tools that water
  float energy = 1.0f;

  FK_REFLECT_DERIVED(ActionWaterPlant, AAction)
  FK_FIELD(required_item)
  FK_FIELD(energy)
  FK_REFLECT_END

  // A plant or a soil tile, enough energy and a watering tool equipped.
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
