#include "publisher/test_ad.h"

#include "engine/core/invoke.h"
#include "engine/core/prefs.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "publisher/adss.h"

#include <string>

FK_COMPONENT(TestAd)
FK_METHOD(TestAd, GetCoin)

void TestAd::Start() {
  coin = engine::Prefs::GetInt("Coin");
}

void TestAd::GetCoin() {
  ADSS::Ins()->ShowRewardVideoAd(this, [this] {
    // Read again: the home screen may have spent or earned coins meanwhile.
    coin = engine::Prefs::GetInt("Coin", coin) + kVideoCoins;
    engine::Prefs::SetInt("Coin", coin);
    if (engine::Text* text = coin_text.Get()) text->SetText(std::to_string(coin));
  });
}
