/*
 * Binds an item slot panel to a bag's inventory and keeps a static list of such panels, joined in
 * Awake and left in OnDestroy, so one can be found by player id.
 */
#include "game/ui/bag_panel.h"

#include "game/player/player_character.h"
#include "game/ui/ui_slot.h"

#include "engine/core/type_registry.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(BagPanel)

void BagPanel::Awake() {
  ItemSlotPanel::Awake();
  panel_list.Add(this);
  unfocus_when_out = true;
}

void BagPanel::OnDestroy() {
  ItemSlotPanel::OnDestroy();
  panel_list.Remove(this);
}

// The HUD asks every frame: showing an already shown bag raises no event.
void BagPanel::ShowBag(PlayerCharacter* player, const std::string& uid, int max) {
  if (uid.empty()) return;
  SetInventory(InventoryType::Bag, uid, max);
  SetPlayer(player);
  if (!IsVisible()) Show(false);
}

void BagPanel::HideBag() {
  // The binding is dropped on every call, even when the panel is already hidden.
  SetInventory(InventoryType::Bag, "", 0);
  if (IsVisible()) Hide(false);
}

BagPanel* BagPanel::Get(int player_id) {
  // A panel without a player is skipped; the first match wins.
  for (BagPanel* panel : panel_list.All())
    if (PlayerCharacter* player = panel->GetPlayer(); player && player->player_id == player_id)
      return panel;
  return nullptr;
}

} // namespace Furrowkin
