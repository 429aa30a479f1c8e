/*
 * Binds the worn-items grid to the player's equipment inventory and draws each cell by slot value.
 * The base panel calls InitPanel from Start and again on each update, so binding is retried until
 * both the player and that player's inventory record exist; after that the IsInventorySet test
 * stops it from binding twice. RefreshPanel redraws from the bound inventory.
 */
#include "game/ui/equip_panel.h"

#include "game/core/player_data.h"
#include "game/player/player_character.h"
#include "game/ui/item_slot.h"

#include "engine/core/type_registry.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(EquipPanel)

void EquipPanel::Awake() {
  ItemSlotPanel::Awake();
  panel_list.Add(this);
  unfocus_when_out = true;
  Hide(true);
}

void EquipPanel::OnDestroy() {
  ItemSlotPanel::OnDestroy();
  panel_list.Remove(this);
}

void EquipPanel::InitPanel() {
  ItemSlotPanel::InitPanel();
  PlayerCharacter* player = GetPlayer();
  PlayerData* record = PlayerData::Get();
  if (IsInventorySet() || !player || !record || !record->HasInventory(player->player_id)) return;
  std::shared_ptr<InventoryData> equipment =
      record->GetEquipInventory(InventoryType::Equipment, player->player_id);
  if (!equipment) return;
  SetInventory(InventoryType::Equipment, equipment->uid, equipment->size);
  Show(true);
}

void EquipPanel::RefreshPanel() {
  std::shared_ptr<InventoryData> equipment = GetInventory();
  if (!equipment) return;
  // Cells are looked up by their own index, not by list position, because equipment indices are
  // sparse slot values; an empty cell shows its placeholder.
  for (const engine::Handle<UISlot>& handle : slots) {
    auto* slot = dynamic_cast<ItemSlot*>(handle.Get());
    if (slot && !DrawSlot(slot, equipment->GetInventoryItem(slot->index)))
      slot->SetSlot(nullptr, 0, false);
  }
  ItemSlot* selected = GetSelectedSlot();
  if (selected && !selected->GetCraftable()) CancelSelection();
}

EquipPanel* EquipPanel::Get(int player_id) {
  for (EquipPanel* panel : panel_list.All())
    if (PlayerCharacter* player = panel->GetPlayer(); player && player->player_id == player_id)
      return panel;
  return nullptr;
}

} // namespace Furrowkin
