#pragma once
// A test screen's coin counter that a watched rewarded video raises.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace engine {
class Text;
}

class TestAd : public engine::Component {
public:
  int coin = 0;
  engine::Handle<engine::Text> coin_text;

  FK_REFLECT(TestAd)
  FK_FIELD(coin)
  FK_FIELD(coin_text)
  FK_REFLECT_END

  // Coins a watched video adds.
  static constexpr int kVideoCoins = 100;

  void Start() override;
  // Plays a rewarded video; when watched, adds kVideoCoins to "Coin".
  void GetCoin();
};
