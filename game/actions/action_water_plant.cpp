#include "game/actions/action_water_plant.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/crops/plant.h"
#include "game/crops/soil.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/player/player_character_inventory.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionWaterPlant)

namespace {

bool IsWaterable(const Selectable* select) {
  return select &&
         (select->gameObject().GetComponent<Plant>() || select->gameObject().GetComponent<Soil>());
}

} // namespace

bool ActionWaterPlant::CanDoAction(PlayerCharacter* character, Selectable* select) const {
  return IsWaterable(select) && ActionTools::HasEnergy(character, energy) &&
         ActionTools::EquippedSlotInGroup(character, required_item) >= 0;
}

// A busy character cannot start watering: the tool is only spent when the
// watering will take place.
void ActionWaterPlant::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (!character || character->IsBusy() || !IsWaterable(select)) return;
  int slot = ActionTools::EquippedSlotInGroup(character, required_item);
  std::shared_ptr<InventoryData> equipment = character->GetEquipData();
  const ItemData* tool = equipment && slot >= 0 ? equipment->GetItem(slot) : nullptr;
  if (!tool) return;

  if (tool->durability_type == DurabilityType::UsageCount) {
    equipment->AddItemDurability(slot, -1.0f);
  } else if (PlayerCharacterInventory* inventory = ActionTools::Inventory(character)) {
    inventory->RemoveEquipItem(static_cast<EquipSlot>(slot));
  }

  character->TriggerAnim(PlayerCharacterAnim::AnimName(character, &PlayerCharacterAnim::water_anim),
                         select->GetPosition(), 1.0f);
  engine::Handle<Selectable> target(select);
  float cost = energy;
  character->TriggerProgressBusy(this, 1.0f, [character, target, cost] {
    if (Selectable* watered = target.Get()) {
      if (Plant* plant = watered->gameObject().GetComponent<Plant>()) plant->Water();
      if (Soil* soil = watered->gameObject().GetComponent<Soil>()) soil->Water();
    }
    ActionTools::SpendEnergy(character, cost);
  });
}

} // namespace Furrowkin
