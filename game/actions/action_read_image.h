#pragma once
// Look at a picture item (a map): reading panel 1 shows the item's title
// and `image`.

#include "game/actions/s_action.h"

#include <string>

namespace Furrowkin {

class ActionReadImage : public SAction {
public:
  using SAction::CanDoAction;
  using SAction::DoAction;

  std::string image; // picture path under content/

  FK_REFLECT_DERIVED(ActionReadImage, SAction)
  FK_FIELD(image)
  FK_REFLECT_END

  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
};

} // namespace Furrowkin
