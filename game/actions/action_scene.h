#pragma once
// Go to another scene (a path to the forest, the house door), entering it
// at the exit zone of `entry_index`.

#include "game/actions/a_action.h"

#include <string>

namespace Furrowkin {

class ActionScene : public AAction {
public:
  using AAction::CanDoAction;
  using AAction::DoAction;

  std::string scene;
  int entry_index = 0;

  FK_REFLECT_DERIVED(ActionScene, AAction)
  FK_FIELD(scene)
  FK_FIELD(entry_index)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
