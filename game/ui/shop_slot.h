#pragma once
// One cell of the shop: an item on sale (buy list) or a stack of the
// player's inventory (sell list), with its price. A stack the shop does not
// buy shows dimmed and without price.

#include "game/data/item_data.h"
#include "game/ui/ui_slot.h"

namespace engine {
class Animator;
class Text;
class UIImage;
} // namespace engine

namespace Furrowkin {

class ShopSlot : public UISlot {
public:
  // ---- settings ----
  engine::Handle<engine::UIImage> icon;
  engine::Handle<engine::Text> quantity; // shown above 1
  engine::Handle<engine::Text> title;    // shown while selected
  engine::Handle<engine::Text> cost;
  engine::Handle<engine::UIImage> highlight;

  FK_REFLECT_DERIVED(ShopSlot, UISlot)
  FK_FIELD(icon)
  FK_FIELD(quantity)
  FK_FIELD(title)
  FK_FIELD(cost)
  FK_FIELD(highlight)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<engine::Animator> animator;
  const ItemData* item = nullptr;
  bool is_sell = false;

  void Start() override;
  void Update() override;

  void SetSlot(const ItemData* sitem, int scost, int squantity, bool sell, bool sactive);
  void SetBuySlot(const ItemData* sitem, int scost) { SetSlot(sitem, scost, 1, false, true); }
  void SetSellSlot(const ItemData* sitem, int scost, int squantity, bool sactive) {
    SetSlot(sitem, scost, squantity, true, sactive);
  }
  const ItemData* GetItem() const { return item; }
  const ItemData* GetCraftable() const { return item; }
  bool IsSell() const { return is_sell; }
  void AnimateGain();
};

} // namespace Furrowkin
