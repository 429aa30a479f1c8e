#pragma once
// Dig up a buried spot by using it, with a digging tool equipped.

#include "game/actions/a_action.h"

namespace Furrowkin {

class GroupData;

class ActionDigAuto : public AAction {
public:
  using AAction::CanDoAction;
  using AAction::DoAction;

  const GroupData* required_item = nullptr; // the tools that dig
  float energy = 1.0f;

  FK_REFLECT_DERIVED(ActionDigAuto, AAction)
  FK_FIELD(required_item)
  FK_FIELD(energy)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
