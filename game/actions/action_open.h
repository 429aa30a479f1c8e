#pragma once
// Open a pack or a gift: it is used up and gives its items, some of them
// only by chance (loot entries).

#include "game/actions/s_action.h"

#include <vector>

namespace Furrowkin {

class SData;

class ActionOpen : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  std::vector<const SData*> items; // items (one each) and loot entries

  FK_REFLECT_DERIVED(ActionOpen, SAction)
  FK_FIELD(items)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
