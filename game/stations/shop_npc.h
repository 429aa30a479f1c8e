#pragma once
// A shop keeper: what it sells and the group of items it buys. Opening the
// shop hands both to the shop panel through the class's `onOpen` event.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/data/group_data.h"
#include "game/data/item_data.h"

#include <string>
#include <vector>

namespace Furrowkin {

class GroupData;
class ItemData;
class PlayerCharacter;
class Selectable;

class ShopNPC : public engine::Component {
public:
  // ---- settings ----
  std::string title;                     // the shop's name on its panel
  std::vector<const ItemData*> items;    // on sale
  const GroupData* sell_group = nullptr; // bought from the player; none buys everything

  FK_REFLECT(ShopNPC)
  FK_FIELD(title)
  FK_FIELD(items)
  FK_FIELD(sell_group)
  FK_REFLECT_END

  // ---- events ----
  // (player, title, stock, bought group): the shop panel opens.
  static inline engine::Event<PlayerCharacter*, const std::string&,
                              const std::vector<const ItemData*>&, const GroupData*>
      onOpen;

  // ---- run-time state ----
  engine::Handle<Selectable> selectable;

  void Awake() override;

  // For the nearest player within 999 of the keeper; nothing without one.
  void OpenShop();
  void OpenShop(PlayerCharacter* player);
};

} // namespace Furrowkin
