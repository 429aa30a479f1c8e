#pragma once
// The home screen's start button: plays the level after the last one
// reached ("Level" + 1, the scene named by that number; "1" for a new
// player). With `spend_stamina` a start costs one stamina of the home
// screen's meter, and with none left the stamina panel opens instead. When
// the numbered scene does not exist the player starts at `first_level`.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>

class homeSrc : public engine::Component {
public:
  bool spend_stamina = false;
  std::string first_level = "1";

  FK_REFLECT(homeSrc)
  FK_FIELD(spend_stamina)
  FK_FIELD(first_level)
  FK_REFLECT_END

  void 开始游戏();
};
