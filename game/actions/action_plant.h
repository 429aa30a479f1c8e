#pragma once
// Sow the seed of a slot: build mode for its plant, paid with one seed.

#include "game/actions/action_build.h"

namespace Furrowkin {

class ActionPlant : public ActionBuild {
public:
  FK_REFLECT_DERIVED(ActionPlant, ActionBuild)
  FK_REFLECT_END
};

} // namespace Furrowkin
