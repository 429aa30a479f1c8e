/*
 * Binds the inventory bar to the player's main inventory and routes shortcut keys to its slots.
 * InitPanel is called repeatedly by the base panel: the base step finds the player, then the bind
 * waits for that player's record and happens once, showing the panel.
 */
#include "game/ui/inventory_panel.h"

#include "game/core/player_data.h"
#include "game/player/player_character.h"
#include "game/ui/ui_slot.h"

#include "engine/core/type_registry.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(InventoryPanel)

void InventoryPanel::Awake() {
  ItemSlotPanel::Awake();
  panel_list.Add(this);
  unfocus_when_out = true;
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* slot = handle.Get())
      slot->onPressKey.AddListener(this, [this](UISlot* s) { OnPressShortcut(s); });
  Hide(true);
}

void InventoryPanel::OnDestroy() {
  ItemSlotPanel::OnDestroy();
  panel_list.Remove(this);
}

void InventoryPanel::InitPanel() {
  ItemSlotPanel::InitPanel();
  PlayerCharacter* player = GetPlayer();
  PlayerData* record = PlayerData::Get();
  if (IsInventorySet() || !player || !record || !record->HasInventory(player->player_id)) return;
  std::shared_ptr<InventoryData> inventory =
      record->GetInventory(InventoryType::Inventory, player->player_id);
  if (!inventory) return;
  SetInventory(InventoryType::Inventory, inventory->uid, inventory->size);
  Show(true);
}

void InventoryPanel::OnPressShortcut(UISlot* slot) {
  if (!slot) return;
  // The selection is dropped first so that a press arriving at OnClick finds no selected slot in
  // this panel to merge with, and no open menu slot to close.
  CancelSelection();
  PressSlot(slot->index);
}

InventoryPanel* InventoryPanel::Get(int player_id) {
  for (InventoryPanel* panel : panel_list.All())
    if (PlayerCharacter* player = panel->GetPlayer(); player && player->player_id == player_id)
      return panel;
  return nullptr;
}

} // namespace Furrowkin
