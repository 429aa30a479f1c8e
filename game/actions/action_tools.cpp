#include "game/actions/action_tools.h"

#include "engine/core/game_object.h"
#include "game/core/inventory_data.h"
#include "game/core/item_slot_view.h"
#include "game/core/player_character_data.h"
#include "game/data/data_enums.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_craft.h"
#include "game/player/player_character_hoe.h"
#include "game/player/player_character_inventory.h"

namespace Furrowkin {

namespace {

template <typename T> T* Sibling(const PlayerCharacter* character) {
  return character ? character->gameObject().GetComponent<T>() : nullptr;
}

} // namespace

PlayerCharacterInventory* ActionTools::Inventory(const PlayerCharacter* character) {
  return Sibling<PlayerCharacterInventory>(character);
}

PlayerCharacterAttribute* ActionTools::Attributes(const PlayerCharacter* character) {
  return Sibling<PlayerCharacterAttribute>(character);
}

PlayerCharacterCraft* ActionTools::Craft(const PlayerCharacter* character) {
  return Sibling<PlayerCharacterCraft>(character);
}

PlayerCharacterHoe* ActionTools::Hoe(const PlayerCharacter* character) {
  return Sibling<PlayerCharacterHoe>(character);
}

bool ActionTools::HasEnergy(const PlayerCharacter* character, float energy) {
  const PlayerCharacterData* data = character ? character->Data() : nullptr;
  return data && data->GetAttributeValue(AttributeType::Energy) >= energy;
}

void ActionTools::SpendEnergy(const PlayerCharacter* character, float energy) {
  AddAttribute(character, AttributeType::Energy, -energy);
}

void ActionTools::AddAttribute(const PlayerCharacter* character, AttributeType type, float value) {
  if (PlayerCharacterAttribute* attributes = Attributes(character))
    attributes->AddAttribute(type, value);
}

int ActionTools::EquippedSlotInGroup(const PlayerCharacter* character, const GroupData* group) {
  std::shared_ptr<InventoryData> equipment = character ? character->GetEquipData() : nullptr;
  if (!equipment || !group) return -1;
  for (const auto& entry : equipment->items) {
    const std::shared_ptr<InventoryItemData>& content = entry.value;
    const ItemData* item = content ? content->GetItem() : nullptr;
    if (item && content->quantity > 0 && item->HasGroup(group)) return entry.key;
  }
  return -1;
}

InventorySlot ActionTools::SlotOf(const ItemSlot* slot) {
  const ItemSlotView* view = ItemSlotView::Of(slot);
  return view ? view->GetInventorySlot() : InventorySlot();
}

const ItemData* ActionTools::ItemIn(const ItemSlot* slot) {
  std::shared_ptr<InventoryItemData> content = SlotOf(slot).GetInventoryItem();
  return content && content->quantity > 0 ? content->GetItem() : nullptr;
}

int ActionTools::QuantityIn(const ItemSlot* slot) {
  std::shared_ptr<InventoryItemData> content = SlotOf(slot).GetInventoryItem();
  return content ? content->quantity : 0;
}

bool ActionTools::IsEquipPanelSlot(const ItemSlot* slot) {
  const ItemSlotView* view = ItemSlotView::Of(slot);
  return view && view->IsEquipPanelSlot();
}

} // namespace Furrowkin
