#pragma once
// Taming a pet, calling it to follow and telling it to stay. Only a pet
// without a master can be tamed; only its master may command it.

#include "game/actions/s_action.h"

namespace Furrowkin {

class ActionPetTame : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionPetTame, SAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

class ActionPetFollow : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionPetFollow, SAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

class ActionPetStay : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  FK_REFLECT_DERIVED(ActionPetStay, SAction)
  FK_REFLECT_END

  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
};

} // namespace Furrowkin
