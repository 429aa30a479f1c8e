#include "game/world/gold_coin.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/world/avatar.h"
#include "game/world/item.h"

namespace Furrowkin {

FK_COMPONENT(GoldCoin)

namespace {
constexpr float kFindTakerRange = 999.0f;
}

void GoldCoin::Awake() {
  item = engine::Handle<Item>(gameObject().GetComponent<Item>());
  if (Item* coin = item.Get())
    coin->onTake.AddListener(this, [this](PlayerCharacter* taker) { OnTake(taker); });
}

void GoldCoin::OnTake(PlayerCharacter* taker) {
  Item* coin = item.Get();
  if (!coin || !coin->data) return;
  // The coins are the taker's: whoever stands nearest only when no one is named.
  PlayerCharacter* player =
      taker ? taker : Avatar::GetNearest(coin->transform().Position(), kFindTakerRange);
  if (player) onAnyTake.Invoke(coin, player);
}

} // namespace Furrowkin
