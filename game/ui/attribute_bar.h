#pragma once
// A bar of one player attribute (health, energy, hunger ...): its value
// out of its maximum, both rounded to whole numbers. The player is the HUD's
// above the bar, or the first player when the bar lies under no HUD.

#include "game/data/data_enums.h"

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace Furrowkin {

class PlayerCharacter;
class PlayerUI;
class ProgressBar;

class AttributeBar : public engine::Component {
public:
  AttributeType attribute = AttributeType::Health;

  FK_REFLECT(AttributeBar)
  FK_FIELD(attribute)
  FK_REFLECT_END

  engine::Handle<PlayerUI> parent_ui;
  engine::Handle<ProgressBar> bar;

  void Awake() override;
  void Update() override;

  // The HUD's player, or the first player without a HUD.
  static PlayerCharacter* FindPlayer(const PlayerUI* hud);
};

} // namespace Furrowkin
