#pragma once
// The shop: what a shop keeper sells (buy list) and the player's inventory
// (sell list), traded one unit at a time against the player's gold. A click
// selects a slot and shows its item, price and the trade button; a second
// click deselects it. The keeper's use opens it (ShopNPC's `onOpen`).

#include "game/data/group_data.h"
#include "game/data/item_data.h"
#include "game/ui/ui_slot_panel.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Furrowkin {

class PlayerCharacter;
class ShopSlot;

class ShopPanel : public UISlotPanel {
public:
  // ---- settings ----
  engine::Handle<engine::Text> shop_title;
  engine::Handle<engine::Text> gold_value;
  std::vector<engine::Handle<ShopSlot>> buy_slots;
  std::vector<engine::Handle<ShopSlot>> sell_slots;
  std::string buy_sell_audio;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> desc;
  engine::Handle<engine::Text> buy_cost;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> button_text;
  engine::Handle<engine::GameObject> desc_group;
  engine::Handle<engine::Text> video_text; // the rewarded video button's caption

  FK_REFLECT_DERIVED(ShopPanel, UISlotPanel)
  FK_FIELD(shop_title)
  FK_FIELD(gold_value)
  FK_FIELD(buy_slots)
  FK_FIELD(sell_slots)
  FK_FIELD(buy_sell_audio)
  FK_FIELD(title)
  FK_FIELD(desc)
  FK_FIELD(buy_cost)
  FK_FIELD(button)
  FK_FIELD(button_text)
  FK_FIELD(desc_group)
  FK_FIELD(video_text)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<PlayerCharacter> current_player;
  std::vector<const ItemData*> buy_items;
  const GroupData* sell_group = nullptr; // none: buys everything
  engine::Handle<ShopSlot> selected;
  std::vector<int> sell_inventory_slots; // the inventory slot behind each sell slot

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RefreshPanel() override;

  void ShowShop(PlayerCharacter* player, const std::string& shop_name,
                const std::vector<const ItemData*>& items, const GroupData* sell_items);
  void Hide(bool instant = false) override;
  // The panel's close button.
  void OnClickClose() { Hide(false); }
  bool CanSell(const ItemData* item) const;
  void OnClickSlot(UISlot* islot);
  void OnAccept(UISlot* islot);
  void OnClickBuy();
  void OnCancel(UISlot* islot);
  void OnRightClickSlot(UISlot*) {}
  PlayerCharacter* GetPlayer() const;
  ShopSlot* GetSelected() const;

  // Asks the host for a rewarded video that pays `qian` gold to the shop's
  // player once it was watched, if the shop still has that player then. The
  // reward waits with the host bridge and is paid once.
  void Jili(int qian);
  // The video button's gold.
  static constexpr int kVideoGold = 50;
  void OnClickVideo() { Jili(kVideoGold); }

  static ShopPanel* Get() { return instance; }
  static bool IsAnyVisible();

private:
  void ClearSelection();
  static inline ShopPanel* instance = nullptr;
};

} // namespace Furrowkin
