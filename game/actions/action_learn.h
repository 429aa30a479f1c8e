#pragma once
// Read a recipe book or scroll: every recipe of `learn_list` becomes known.

#include "game/actions/s_action.h"

#include <string>
#include <vector>

namespace Furrowkin {

class CraftData;

class ActionLearn : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  std::string learn_audio; // sound path
  bool destroy_on_learn = true;
  std::vector<const CraftData*> learn_list;

  FK_REFLECT_DERIVED(ActionLearn, SAction)
  FK_FIELD(learn_audio)
  FK_FIELD(destroy_on_learn)
  FK_FIELD(learn_list)
  FK_REFLECT_END

  // Something of the list is not known yet.
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
