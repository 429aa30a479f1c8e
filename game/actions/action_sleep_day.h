#pragma once
// Sleep through to the next morning: the screen fades, the clock skips to
// the start of the next day, the game is saved and the scene reloads.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionSleepDay : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionSleepDay, SAction)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
