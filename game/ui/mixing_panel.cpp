#include "game/ui/mixing_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "game/data/craft_cost_data.h"
#include "game/data/craft_data.h"
#include "game/data/group_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"
#include "game/player/player_controls.h"
#include "game/stations/mixing_pot.h"
#include "game/ui/item_slot.h"
#include "game/world/item.h"
#include "game/world/selectable.h"

#include <glm/geometric.hpp>
#include <limits>

namespace Furrowkin {

FK_COMPONENT(MixingPanel)

namespace {
// How far beyond its use range the player may walk before the panel closes.
constexpr float kCloseRangeFactor = 1.2f;
} // namespace

void MixingPanel::Awake() {
  ItemSlotPanel::Awake();
  instance = this;
  unfocus_when_out = true;
  if (ItemSlot* result = result_slot.Get())
    result->onClick.AddListener(this, [this](UISlot* s) { OnClickResult(s); });
}

void MixingPanel::OnDestroy() {
  ItemSlotPanel::OnDestroy();
  if (instance == this) instance = nullptr;
}

void MixingPanel::Start() {
  ItemSlotPanel::Start();
  if (engine::Button* b = mix_button.Get()) b->onClick.AddListener(this, [this] { OnClickMix(); });
  MixingPot::onOpen.AddListener(this,
                                [this](MixingPot* pot, PlayerCharacter* who,
                                       const std::string& uid) { ShowMixing(who, pot, uid); });
}

void MixingPanel::Update() {
  UpdateItemPanel();
  PlayerControls* controls = PlayerControls::Get(GetPlayerID());
  if (IsVisible() && controls && (controls->IsPressUICancel() || controls->IsPressMenuCancel()))
    Hide(false);
}

void MixingPanel::ShowMixing(PlayerCharacter* who, MixingPot* pot, const std::string& uid) {
  if (uid.empty() || !pot) return;
  player = engine::Handle<PlayerCharacter>(who);
  mixing_pot = engine::Handle<MixingPot>(pot);
  SetInventory(InventoryType::Storage, uid, pot->max_items);
  SetPlayer(who);
  RefreshPanel();
  Show(false);
}

void MixingPanel::Hide(bool instant) {
  GiveResultBack();
  ItemSlotPanel::Hide(instant);
  SetInventory(InventoryType::Storage, "", 0);
  CancelSelection();
}

void MixingPanel::GiveResultBack() {
  const ItemData* result = crafed_item;
  crafed_item = nullptr;
  if (ItemSlot* slot = result_slot.Get()) slot->SetSlot(nullptr, 0, false);
  PlayerCharacter* who = player.Get();
  if (!result || !who) return;
  auto* inventory = who->gameObject().GetComponent<PlayerCharacterInventory>();
  if (inventory && inventory->CanTakeItem(result, 1))
    inventory->GainItem(result, 1);
  else
    Item::Create(result, who->GetPosition(), 1);
}

bool MixingPanel::CanMix() const {
  if (!mixing_pot.Get() || crafed_item) return false;
  std::shared_ptr<InventoryData> inventory = GetInventory();
  for (size_t i = 0; inventory && i < slots.size(); ++i)
    if (ContentAt(static_cast<int>(i)).first) return true;
  return false;
}

std::pair<const ItemData*, int> MixingPanel::ContentAt(int slot) const {
  std::shared_ptr<InventoryData> inventory = GetInventory();
  if (!inventory || slot >= inventory_size) return {nullptr, 0};
  std::shared_ptr<InventoryItemData> content = inventory->GetInventoryItem(slot);
  if (!content || content->quantity <= 0) return {nullptr, 0};
  return {content->GetItem(), content->quantity};
}

void MixingPanel::OnClickMix() {
  if (CanMix()) MixItems();
}

void MixingPanel::MixItems() {
  MixingPot* pot = mixing_pot.Get();
  if (!pot) return;
  const ItemData* result = nullptr;
  for (const ItemData* recipe : pot->recipes) {
    if (CanCraft(recipe)) {
      PayCraftingCost(recipe);
      result = recipe;
      break;
    }
  }
  if (!result) return;
  crafed_item = result;
  if (ItemSlot* slot = result_slot.Get()) slot->SetSlot(result, 1, false);
  if (pot->clear_on_mix) RemoveAll();
}

void MixingPanel::OnClickResult(UISlot*) {
  PlayerCharacter* who = player.Get();
  if (!who || !crafed_item) return;
  if (auto* inventory = who->gameObject().GetComponent<PlayerCharacterInventory>())
    inventory->GainItem(crafed_item, 1);
  crafed_item = nullptr;
  if (ItemSlot* slot = result_slot.Get()) slot->SetSlot(nullptr, 0, false);
}

bool MixingPanel::CanCraft(const CraftData* item, bool) const {
  if (!item) return false;
  CraftCostData cost = item->GetCraftCost();
  CraftCountList<GroupData> charged;
  bool ok = true;
  for (const auto& [ingredient, n] : cost.craft_items) {
    if (!HasItem(ingredient, n)) ok = false;
    if (ingredient)
      for (const GroupData* group : ingredient->groups) charged.Add(group, n);
  }
  for (const auto& [group, n] : cost.craft_fillers)
    if (!HasItemInGroup(group, n + charged.Count(group))) ok = false;
  return ok;
}

bool MixingPanel::HasItem(const ItemData* item, int quantity) const {
  int total = 0;
  for (size_t i = 0; item && i < slots.size(); ++i)
    if (auto [held, n] = ContentAt(static_cast<int>(i)); held == item) total += n;
  return total >= quantity;
}

bool MixingPanel::HasItemInGroup(const GroupData* group, int quantity) const {
  int total = 0;
  for (size_t i = 0; i < slots.size(); ++i)
    if (auto [held, n] = ContentAt(static_cast<int>(i)); held && held->HasGroup(group)) total += n;
  return total >= quantity;
}

void MixingPanel::RemoveStacks(const std::function<bool(const ItemData*)>& matches, int quantity) {
  std::shared_ptr<InventoryData> inventory = GetInventory();
  for (size_t i = 0; inventory && i < slots.size() && quantity > 0; ++i) {
    auto [held, n] = ContentAt(static_cast<int>(i));
    if (!held || !matches(held)) continue;
    inventory->RemoveItemAt(static_cast<int>(i), n);
    quantity -= n;
  }
}

void MixingPanel::RemoveItem(const ItemData* item, int quantity) {
  RemoveStacks([item](const ItemData* held) { return held == item; }, quantity);
}

void MixingPanel::RemoveItemInGroup(const GroupData* group, int quantity) {
  RemoveStacks([group](const ItemData* held) { return held->HasGroup(group); }, quantity);
}

void MixingPanel::RemoveAll() {
  RemoveStacks([](const ItemData*) { return true; }, std::numeric_limits<int>::max());
}

void MixingPanel::PayCraftingCost(const CraftData* item) {
  if (!item) return;
  CraftCostData cost = item->GetCraftCost();
  for (const auto& [ingredient, n] : cost.craft_items) RemoveItem(ingredient, n);
  for (const auto& [group, n] : cost.craft_fillers) RemoveItemInGroup(group, n);
}

void MixingPanel::RefreshPanel() {
  ItemSlotPanel::RefreshPanel();
  if (ItemSlot* slot = result_slot.Get()) slot->SetSlot(crafed_item, crafed_item ? 1 : 0, false);
  if (engine::Button* b = mix_button.Get()) b->SetInteractable(CanMix());
  PlayerCharacter* who = player.Get();
  MixingPot* pot = mixing_pot.Get();
  Selectable* select = pot ? pot->GetSelectable() : nullptr;
  if (!IsVisible() || !who || !select) return;
  float distance = glm::distance(select->GetPosition(), who->GetPosition());
  if (distance > select->GetUseRange(who) * kCloseRangeFactor) Hide(false);
}

FK_METHOD(MixingPanel, OnClickClose)
FK_METHOD(MixingPanel, OnClickMix)

} // namespace Furrowkin
