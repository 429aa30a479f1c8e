#pragma once
// Destroy an object with hit points outright (pull a weed, break a crate):
// it dies half a second later, dropping its loot.

#include "game/actions/a_action.h"

#include <string>

namespace Furrowkin {

class ActionDestroy : public AAction {
public:
  using AAction::CanDoAction;
  using AAction::DoAction;

  std::string animation; // the character's animation trigger

  FK_REFLECT_DERIVED(ActionDestroy, AAction)
  FK_FIELD(animation)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
