#include "game/ui/storage_panel.h"
#include "game/stations/storage.h"

#include "game/player/player_character.h"
#include "game/player/player_controls.h"
#include "game/ui/ui_slot.h"
#include "game/world/selectable.h"

#include "engine/core/invoke.h"
#include "engine/core/type_registry.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(StoragePanel)

void StoragePanel::Awake() {
  ItemSlotPanel::Awake();
  panel_list.Add(this);
  unfocus_when_out = true;
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* slot = handle.Get())
      slot->onPressCancel.AddListener(this, [this](UISlot*) { Hide(false); });
  // A chest used by this panel's player opens here.
  Storage::onOpen.AddListener(
      this, [this](Storage*, PlayerCharacter* player, const std::string& uid, int size) {
        InitPanel();
        if (player && player == GetPlayer()) ShowStorage(player, uid, size);
      });
}

void StoragePanel::OnDestroy() {
  ItemSlotPanel::OnDestroy();
  panel_list.Remove(this);
}

void StoragePanel::Update() {
  UpdateItemPanel();
  PlayerControls* controls = PlayerControls::Get(0);
  if (IsVisible() && controls && (controls->IsPressUICancel() || controls->IsPressMenuCancel()))
    Hide(false);
}

void StoragePanel::RefreshPanel() {
  ItemSlotPanel::RefreshPanel();
  PlayerCharacter* player = GetPlayer();
  if (!IsVisible() || !player) return;
  Selectable* storage = Selectable::GetByUID(inventory_uid);
  // Storage whose identifier matches no object in the world has no position to measure, so the
  // panel stays open.
  if (!storage) return;
  float distance = glm::distance(storage->GetPosition(), player->GetPosition());
  // With a use range of 2 the panel closes beyond 2.4. The margin keeps a player standing at the
  // edge of the range from losing the panel at once.
  if (distance > storage->GetUseRange(player) * kCloseRangeFactor) Hide(false);
}

void StoragePanel::ShowStorage(PlayerCharacter* player, const std::string& uid, int max) {
  if (uid.empty()) return;
  // Inventory and player are bound before the refresh, which reads both.
  SetInventory(InventoryType::Storage, uid, max);
  SetPlayer(player);
  RefreshPanel();
  Show(false);
}

void StoragePanel::Hide(bool instant) {
  ItemSlotPanel::Hide(instant);
  SetInventory(InventoryType::Storage, "", 0);
  CancelSelection();
}

StoragePanel* StoragePanel::Get(int player_id) {
  for (StoragePanel* panel : panel_list.All())
    if (PlayerCharacter* player = panel->GetPlayer(); player && player->player_id == player_id)
      return panel;
  return nullptr;
}

// Covers the panels of all players, so one open chest is enough.
bool StoragePanel::IsAnyVisible() {
  for (StoragePanel* panel : panel_list.All())
    if (panel->IsVisible()) return true;
  return false;
}

FK_METHOD(StoragePanel, OnClickClose)

} // namespace Furrowkin
