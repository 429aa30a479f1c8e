#include "game/stations/shop_npc.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/player/player_character.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_COMPONENT(ShopNPC)

namespace {
constexpr float kPlayerSearchRange = 999.0f;
} // namespace

void ShopNPC::Awake() {
  selectable = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
}

void ShopNPC::OpenShop() {
  if (PlayerCharacter* player =
          PlayerCharacter::GetNearest(transform().Position(), kPlayerSearchRange))
    OpenShop(player);
}

void ShopNPC::OpenShop(PlayerCharacter* player) {
  if (!player) return;
  // The panel keeps its own copy of the stock.
  std::vector<const ItemData*> stock = items;
  onOpen.Invoke(player, title, stock, sell_group);
}

} // namespace Furrowkin
