#pragma once
// The experience bar of one level track ("farming", "crafting"): the
// player's experience between what the current level and the next one
// require, with "Level " and the level as its label. At the last level of a
// track the bar is full.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <string>

namespace engine {
class Text;
}

namespace Furrowkin {

class PlayerUI;
class ProgressBar;

class XPBar : public engine::Component {
public:
  std::string level_id; // the level track
  engine::Handle<engine::Text> level_txt;

  FK_REFLECT(XPBar)
  FK_FIELD(level_id)
  FK_FIELD(level_txt)
  FK_REFLECT_END

  engine::Handle<PlayerUI> parent_ui;
  engine::Handle<ProgressBar> bar;

  void Awake() override;
  void Update() override;
};

} // namespace Furrowkin
