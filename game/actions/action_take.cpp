#include "game/actions/action_take.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/core/world_records.h"
#include "game/data/character_data.h"
#include "game/data/construction_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"
#include "game/stations/storage.h"
#include "game/world/construction.h"
#include "game/world/craftable.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionTake)

namespace {

// Below this the stored durability counts as none.
constexpr float kMinDurability = 0.01f;

} // namespace

// The item keeps the object's identifier, so that a construction taken and
// placed again is the same one.
void ActionTake::DoAction(PlayerCharacter* character, Selectable* select) const {
  PlayerCharacterInventory* inventory = ActionTools::Inventory(character);
  if (!inventory || !select) return;

  const ItemData* item = nullptr;
  float durability = 0.0f;
  if (Construction* construct = select->gameObject().GetComponent<Construction>();
      construct && construct->data) {
    item = construct->data->take_item_data;
    std::shared_ptr<BuiltConstructionData> saved = construct->SaveData();
    if (item)
      durability =
          saved && saved->durability > kMinDurability ? saved->durability : item->durability;
  } else if (auto* creature = dynamic_cast<Craftable*>(select->GetCharacter<engine::Component>())) {
    const CraftData* data = creature->GetCraftData();
    const CharacterData* character_data = data ? data->GetCharacter() : nullptr;
    item = character_data ? character_data->take_item_data : nullptr;
    if (item) durability = item->durability;
  }
  if (!item) return;

  std::shared_ptr<InventoryData> target = inventory->GetValidInventory(item, 1);
  if (!target) return;
  // A chest picked up with things inside lays them on the ground first: the
  // chest item may be sold or lost, its contents must not go with it.
  if (Storage* storage = select->gameObject().GetComponent<Storage>()) storage->DropContents();
  target->AddItem(item->id, 1, durability, select->GetUID());
  select->Destroy(0.0f);
}

} // namespace Furrowkin
