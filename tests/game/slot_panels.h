#pragma once
// Item panels made in code for a player, so that actions run on real slots:
// a panel of the main inventory and an equipment panel's hand slot.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/inventory_data.h"
#include "game/player/player_character.h"
#include "game/ui/equip_panel.h"
#include "game/ui/equip_slot_ui.h"
#include "game/ui/item_slot.h"
#include "game/ui/item_slot_panel.h"

#include <memory>

namespace fk_test {

// Slot `index` of a panel of `count` slots showing the player's main inventory.
inline Furrowkin::ItemSlot* InventorySlotOf(Furrowkin::PlayerCharacter* player, int index,
                                            int count = 4) {
  engine::World::Get().BeginBatch();
  engine::GameObject* panel = engine::GameObject::Create("Inventory panel");
  auto* slots = panel->AddComponent<Furrowkin::ItemSlotPanel>();
  for (int i = 0; i < count; ++i)
    engine::GameObject::Create("Slot", &panel->transform())->AddComponent<Furrowkin::ItemSlot>();
  engine::World::Get().EndBatch();
  std::shared_ptr<Furrowkin::InventoryData> main = player->GetInventoryData();
  slots->SetPlayer(player);
  slots->SetInventory(Furrowkin::InventoryType::Inventory, main->uid, main->size);
  return dynamic_cast<Furrowkin::ItemSlot*>(slots->GetSlotByIndex(index));
}

// The hand slot of an equipment panel of the player.
inline Furrowkin::ItemSlot* HandSlotOf(Furrowkin::PlayerCharacter* player) {
  engine::World::Get().BeginBatch();
  engine::GameObject* panel = engine::GameObject::Create("Equipment panel");
  auto* equipment = panel->AddComponent<Furrowkin::EquipPanel>();
  auto* hand = engine::GameObject::Create("Hand", &panel->transform())
                   ->AddComponent<Furrowkin::EquipSlotUI>();
  hand->equip_slot = Furrowkin::EquipSlot::Hand;
  engine::World::Get().EndBatch();
  equipment->SetPlayer(player);
  equipment->SetInventory(Furrowkin::InventoryType::Equipment, player->GetEquipData()->uid, 99);
  return hand;
}

} // namespace fk_test
