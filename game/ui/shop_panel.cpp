#include "game/ui/shop_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/host/host_bridge.h"
#include "engine/i18n/tr.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/inventory_data.h"
#include "game/core/player_character_data.h"
#include "game/core/the_audio.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"
#include "game/player/player_controls.h"
#include "game/stations/shop_npc.h"
#include "game/ui/shop_slot.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(ShopPanel)

namespace {

constexpr const char* kChannel = "shop";
constexpr float kVolume = 0.8f;

PlayerCharacterData* RecordOf(const PlayerCharacter* player) {
  return player ? PlayerCharacterData::Get(player->player_id) : nullptr;
}

} // namespace

void ShopPanel::Awake() {
  UISlotPanel::Awake();
  instance = this;
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* slot = handle.Get()) slot->active = false;
}

void ShopPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  if (instance == this) instance = nullptr;
}

void ShopPanel::Start() {
  UISlotPanel::Start();
  onClickSlot.AddListener(this, [this](UISlot* s) { OnClickSlot(s); });
  onRightClickSlot.AddListener(this, [this](UISlot* s) { OnRightClickSlot(s); });
  onPressAccept.AddListener(this, [this](UISlot* s) { OnAccept(s); });
  onPressCancel.AddListener(this, [this](UISlot* s) { OnCancel(s); });
  if (engine::Button* b = button.Get()) b->onClick.AddListener(this, [this] { OnClickBuy(); });
  if (engine::Text* v = video_text.Get())
    v->SetSourceText("Watch a video for {0} gold", {std::to_string(kVideoGold)});
  ShopNPC::onOpen.AddListener(
      this, [this](PlayerCharacter* player, const std::string& name,
                   const std::vector<const ItemData*>& items,
                   const GroupData* group) { ShowShop(player, name, items, group); });
}

void ShopPanel::Update() {
  UpdateSlotPanel();
  PlayerCharacter* player = GetPlayer();
  PlayerControls* controls = player ? PlayerControls::Get(player->player_id) : nullptr;
  if (IsVisible() && controls && controls->IsPressMenuCancel()) OnCancel(nullptr);
}

void ShopPanel::ShowShop(PlayerCharacter* player, const std::string& shop_name,
                         const std::vector<const ItemData*>& items, const GroupData* sell_items) {
  current_player = engine::Handle<PlayerCharacter>(player);
  buy_items = items;
  sell_group = sell_items;
  if (engine::Text* t = shop_title.Get()) t->SetSourceText(shop_name);
  ClearSelection();
  RefreshPanel();
  Show(false);
}

void ShopPanel::Hide(bool instant) {
  UISlotPanel::Hide(instant);
  current_player.Reset();
}

bool ShopPanel::CanSell(const ItemData* item) const {
  return item && (!sell_group || item->HasGroup(sell_group));
}

void ShopPanel::RefreshPanel() {
  if (engine::Text* g = gold_value.Get()) g->SetText("0");
  for (const engine::Handle<ShopSlot>& handle : buy_slots)
    if (ShopSlot* s = handle.Get()) s->Hide();
  for (const engine::Handle<ShopSlot>& handle : sell_slots)
    if (ShopSlot* s = handle.Get()) s->Hide();
  sell_inventory_slots.assign(sell_slots.size(), -1);
  PlayerCharacter* player = GetPlayer();
  PlayerCharacterData* record = RecordOf(player);
  if (!player || !record) {
    if (engine::GameObject* group = desc_group.Get(); group && group->ActiveSelf())
      group->SetActive(false);
    return;
  }
  if (engine::Text* g = gold_value.Get()) g->SetText(engine::FormatNumber(record->gold));

  ShopSlot* sel = selected.Get();
  for (size_t i = 0; i < buy_items.size() && i < buy_slots.size(); ++i) {
    ShopSlot* s = buy_slots[i].Get();
    const ItemData* item = buy_items[i];
    if (!s || !item) continue;
    s->SetSlot(item, item->buy_cost, 1, false, true);
    s->SetSelected(s == sel);
  }

  std::shared_ptr<InventoryData> inventory = player->GetInventoryData();
  if (inventory) {
    size_t next = 0;
    for (const auto& [slot, content] : inventory->items) {
      if (next >= sell_slots.size()) break;
      const ItemData* item = content && content->quantity > 0 ? content->GetItem() : nullptr;
      if (!item) continue;
      ShopSlot* s = sell_slots[next].Get();
      sell_inventory_slots[next] = slot;
      ++next;
      if (!s) continue;
      s->SetSlot(item, item->sell_cost, content->quantity, true, CanSell(item));
      s->SetSelected(s == sel);
    }
  }

  const ItemData* item = sel ? sel->GetItem() : nullptr;
  if (engine::GameObject* group = desc_group.Get();
      group && group->ActiveSelf() != (item != nullptr))
    group->SetActive(item != nullptr);
  if (item) {
    bool sell = sel->IsSell();
    int price = sell ? item->sell_cost : item->buy_cost;
    if (engine::Text* t = title.Get()) t->SetSourceText(item->title);
    if (engine::Text* d = desc.Get()) d->SetSourceText(item->desc);
    if (engine::Text* c = buy_cost.Get()) c->SetText(engine::FormatNumber(price));
    if (engine::Text* b = button_text.Get()) b->SetSourceText(sell ? "卖" : "买");
    bool can = sell ? price > 0 && CanSell(item) : record->gold >= price;
    if (engine::Button* b = button.Get()) b->SetInteractable(can);
  }

  PlayerControls* controls = PlayerControls::Get(player->player_id);
  if (controls && controls->IsGamePad() && !focused) Focus();
}

void ShopPanel::OnClickSlot(UISlot* islot) {
  auto* slot = dynamic_cast<ShopSlot*>(islot);
  if (slot && slot->GetItem() && slot != selected.Get())
    selected = engine::Handle<ShopSlot>(slot);
  else
    ClearSelection();
  RefreshPanel();
}

void ShopPanel::OnAccept(UISlot* islot) {
  if (islot && islot == selected.Get())
    OnClickBuy();
  else
    OnClickSlot(islot);
}

void ShopPanel::OnCancel(UISlot*) {
  if (selected.Get()) {
    ClearSelection();
    RefreshPanel();
  } else {
    Hide(false);
  }
}

void ShopPanel::OnClickBuy() {
  ShopSlot* sel = selected.Get();
  PlayerCharacter* player = GetPlayer();
  PlayerCharacterData* record = RecordOf(player);
  const ItemData* item = sel ? sel->GetItem() : nullptr;
  if (!item || !record) {
    RefreshPanel();
    return;
  }
  bool traded = false;
  if (sel->IsSell()) {
    std::shared_ptr<InventoryData> inventory = player->GetInventoryData();
    auto at = std::find_if(sell_slots.begin(), sell_slots.end(),
                           [sel](const engine::Handle<ShopSlot>& h) { return h.Get() == sel; });
    size_t index = static_cast<size_t>(at - sell_slots.begin());
    int slot = index < sell_inventory_slots.size() ? sell_inventory_slots[index] : -1;
    if (inventory && slot >= 0 && inventory->IsItemIn(item->id, slot) && item->sell_cost > 0 &&
        CanSell(item)) {
      record->gold += item->sell_cost;
      inventory->RemoveItemAt(slot, 1);
      traded = true;
      // The stack is gone: the slot now shows another stack, or none.
      if (!inventory->HasItemIn(slot)) ClearSelection();
    }
  } else if (record->gold >= item->buy_cost) {
    record->gold -= item->buy_cost;
    if (auto* inventory = player->gameObject().GetComponent<PlayerCharacterInventory>())
      inventory->GainItem(item, 1);
    traded = true;
  }
  if (traded && !buy_sell_audio.empty()) TheAudio::SFX(kChannel, buy_sell_audio, kVolume);
  RefreshPanel();
}

void ShopPanel::ClearSelection() {
  selected.Reset();
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* s = handle.Get()) s->UnselectSlot();
}

void ShopPanel::Jili(int qian) {
  if (qian <= 0) return;
  engine::Handle<PlayerCharacter> player = current_player;
  engine::HostBridge::ShowRewardVideo(this, [this, qian, player] {
    PlayerCharacter* watcher = player.Get();
    if (!watcher || watcher != GetPlayer()) return;
    if (PlayerCharacterData* record = RecordOf(watcher)) record->gold += qian;
    RefreshPanel();
  });
}

PlayerCharacter* ShopPanel::GetPlayer() const {
  return current_player.Get();
}

ShopSlot* ShopPanel::GetSelected() const {
  return selected.Get();
}

bool ShopPanel::IsAnyVisible() {
  return instance && instance->IsVisible();
}

FK_METHOD(ShopPanel, OnClickClose)
FK_METHOD(ShopPanel, OnClickBuy)
FK_METHOD(ShopPanel, OnClickVideo)

} // namespace Furrowkin
