#pragma once
// Take what an animal keeps for the player (the milk a cow gives): the player
// turns to it and reaches out, and after half a second one product goes into
// the bag.

#include "game/actions/a_action.h"

namespace Furrowkin {

class AnimalLivestock;

class ActionCollectProduct : public AAction {
public:
  using AAction::CanDoAction;
  using AAction::DoAction;

  FK_REFLECT_DERIVED(ActionCollectProduct, AAction)
  FK_REFLECT_END

  // How long the player reaches out before the product comes.
  static constexpr float kCollectTime = 0.5f;

  // An animal with a product waiting.
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  // The livestock on the object, or none.
  static AnimalLivestock* AnimalOf(const Selectable* select);
};

} // namespace Furrowkin
