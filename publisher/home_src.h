#pragma once
// The home screen's start button: plays the level after the last one
// reached ("Level" + 1, the scene named by that number; "1" for a new
// player). With `spend_stamina` a start costs one stamina of the home
// screen's meter, and with none left the stamina panel opens instead.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

class homeSrc : public engine::Component {
public:
  bool spend_stamina = false;

  FK_REFLECT(homeSrc)
  FK_FIELD(spend_stamina)
  FK_REFLECT_END

  // The scene a player with no level scene of their own starts in.
  static constexpr const char* kFirstLevel = "1";

  void 开始游戏();
};
