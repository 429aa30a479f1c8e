#pragma once
// A line of the HUD that names the keys of the keyboard's main actions as
// the player has bound them ("Space Use   LeftShift Attack ..."). It follows
// a rebinding and a language change within `refresh_rate` seconds, and is
// empty while a gamepad drives the player.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <string>

namespace engine {
class Text;
}

namespace Furrowkin {

class PlayerControls;

class KeyHintsUI : public engine::Component {
public:
  int player_id = 0;
  engine::Handle<engine::Text> text; // empty: the Text on this object
  float refresh_rate = 0.5f;

  FK_REFLECT(KeyHintsUI)
  FK_FIELD(player_id)
  FK_FIELD(text)
  FK_FIELD(refresh_rate)
  FK_REFLECT_END

  void Awake() override;
  void Update() override;

  // The hint line for these controls, in the current language.
  static std::string HintLine(const PlayerControls& controls);

private:
  float timer_ = 1e9f;
  std::string shown_;
};

} // namespace Furrowkin
