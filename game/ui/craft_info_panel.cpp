#include "game/ui/craft_info_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/inventory_data.h"
#include "game/data/craft_cost_data.h"
#include "game/data/craft_data.h"
#include "game/data/group_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_craft.h"
#include "game/player/player_character_inventory.h"
#include "game/ui/item_slot.h"
#include "game/ui/player_ui.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_COMPONENT(CraftInfoPanel)

namespace {

constexpr int kAvailable = 0; // filter level of a met cost line
constexpr int kMissing = 2;   // and of a missing one
constexpr float kNearSearchRange = 999.0f;

} // namespace

void CraftInfoPanel::Awake() {
  UIPanel::Awake();
  panel_list.Add(this);
  parent_ui = engine::Handle<PlayerUI>(gameObject().GetComponentInParent<PlayerUI>());
}

void CraftInfoPanel::OnDestroy() {
  panel_list.Remove(this);
}

void CraftInfoPanel::Start() {
  UIPanel::Start();
  if (engine::Button* button = craft_btn.Get())
    button->onClick.AddListener(this, [this] { OnClickCraft(); });
}

void CraftInfoPanel::Update() {
  UpdatePanel();
  update_timer += engine::Time::DeltaTime();
  if (update_timer > kRefreshInterval) {
    update_timer = 0.0f;
    if (data && IsVisible()) RefreshPanel();
  }
}

void CraftInfoPanel::ShowData(const CraftData* recipe) {
  data = recipe;
  RefreshPanel();
  if (ItemSlot* result = slot.Get()) result->AnimateGain();
  Show(false);
}

void CraftInfoPanel::RefreshPanel() {
  PlayerCharacter* player = GetPlayer();
  PlayerCharacterCraft* craft = player ? PlayerCharacterCraft::Get(player->player_id) : nullptr;
  auto* inventory =
      player ? player->gameObject().GetComponent<PlayerCharacterInventory>() : nullptr;
  if (!data) return;

  if (ItemSlot* result = slot.Get()) result->SetSlot(data, data->craft_quantity, true);
  if (engine::Text* t = title.Get()) t->SetSourceText(data->title);
  if (engine::Text* d = desc.Get()) d->SetSourceText(data->desc);

  for (const engine::Handle<ItemSlot>& handle : craft_slots)
    if (ItemSlot* s = handle.Get()) s->Hide();

  size_t next = 0;
  auto next_slot = [&]() -> ItemSlot* {
    while (next < craft_slots.size()) {
      if (ItemSlot* s = craft_slots[next++].Get()) return s;
    }
    return nullptr;
  };

  CraftCostData cost = data->GetCraftCost();
  for (const auto& [item, n] : cost.craft_items) {
    ItemSlot* s = next_slot();
    if (!s) break;
    s->SetSlot(item, n, false);
    s->SetFilter(inventory && inventory->HasItem(item, n) ? kAvailable : kMissing);
    s->ShowTitle();
  }
  for (const auto& [group, n] : cost.craft_fillers) {
    ItemSlot* s = next_slot();
    if (!s) break;
    s->SetSlotCustom(group->icon, group->title, n, false);
    s->SetFilter(inventory && inventory->HasItemInGroup(group, n) ? kAvailable : kMissing);
    s->ShowTitle();
  }
  for (const auto& [requirement, n] : cost.craft_requirements) {
    ItemSlot* s = next_slot();
    if (!s) break;
    s->SetSlot(requirement, n, false);
    s->SetFilter(craft && craft->CountRequirements(requirement) >= n ? kAvailable : kMissing);
    s->ShowTitle();
  }
  if (const GroupData* near = cost.craft_near) {
    if (ItemSlot* s = next_slot()) {
      bool met = false;
      if (player) {
        Selectable* station =
            Selectable::GetNearestGroup(near, player->GetPosition(), kNearSearchRange);
        met = station && station->IsInUseRange(player);
        std::shared_ptr<InventoryData> equipment = player->GetEquipData();
        met = met || (equipment && equipment->HasItemInGroup(near));
      }
      s->SetSlotCustom(near->icon, near->title, 1, false);
      s->SetFilter(met ? kAvailable : kMissing);
      s->ShowTitle();
    }
  }

  if (engine::Button* button = craft_btn.Get())
    button->SetInteractable(craft && craft->CanCraft(data, false, false));
}

void CraftInfoPanel::OnClickCraft() {
  PlayerCharacter* player = GetPlayer();
  PlayerCharacterCraft* craft = player ? PlayerCharacterCraft::Get(player->player_id) : nullptr;
  if (!craft || !data || !craft->CanCraft(data, false, false)) return;
  craft->StartCraftingOrBuilding(data);
  if (engine::Button* button = craft_btn.Get()) button->SetInteractable(false);
  Hide(false);
}

void CraftInfoPanel::Hide(bool instant) {
  UIPanel::Hide(instant);
  data = nullptr;
}

PlayerCharacter* CraftInfoPanel::GetPlayer() const {
  return PlayerUI::GetPlayerOf(parent_ui.Get());
}

int CraftInfoPanel::GetPlayerID() const {
  PlayerCharacter* player = GetPlayer();
  return player ? player->player_id : 0;
}

CraftInfoPanel* CraftInfoPanel::Get(int player_id) {
  for (CraftInfoPanel* panel : panel_list.All())
    if (panel->GetPlayerID() == player_id) return panel;
  return nullptr;
}

} // namespace Furrowkin
