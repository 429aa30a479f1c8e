#include "game/actions/action_shop.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/stations/shop_npc.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionShop)

bool ActionShop::CanDoAction(PlayerCharacter*, Selectable* select) const {
  return select && select->gameObject().GetComponent<ShopNPC>();
}

void ActionShop::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (!select) return;
  if (ShopNPC* shop = select->gameObject().GetComponent<ShopNPC>()) shop->OpenShop(character);
}

} // namespace Furrowkin
