#include "game/world/gold_coin.h"

#include "game/world/item_take_fx.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/core/player_character_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"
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
      taker ? taker : PlayerCharacter::GetNearest(coin->transform().Position(), kFindTakerRange);
  if (!player) return;
  if (auto* inventory = player->gameObject().GetComponent<PlayerCharacterInventory>())
    inventory->UseItem(coin->data, coin->quantity);
  if (PlayerCharacterData* data = player->Data()) data->gold += coin->quantity;
  ItemTakeFX::DoCoinTakeFX(coin->transform().Position(), coin->data, player->player_id);
}

} // namespace Furrowkin
