#include "game/actions/action_dig_auto.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/crops/dig_spot.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionDigAuto)

bool ActionDigAuto::CanDoAction(PlayerCharacter* character, Selectable*) const {
  return ActionTools::EquippedSlotInGroup(character, required_item) >= 0 &&
         ActionTools::HasEnergy(character, energy);
}

void ActionDigAuto::DoAction(PlayerCharacter* character, Selectable* select) const {
  DigSpot* spot = select ? select->gameObject().GetComponent<DigSpot>() : nullptr;
  if (!character || !spot) return;
  character->TriggerAnim(PlayerCharacterAnim::AnimName(character, &PlayerCharacterAnim::dig_anim),
                         spot->transform().Position());
  engine::Handle<DigSpot> target(spot);
  const GroupData* tools = required_item;
  float cost = energy;
  character->TriggerProgressBusy(this, 1.5f, [character, target, tools, cost] {
    if (DigSpot* dig = target.Get()) dig->Dig();
    ActionTools::SpendEnergy(character, cost);
    int slot = ActionTools::EquippedSlotInGroup(character, tools);
    if (std::shared_ptr<InventoryData> equipment = character->GetEquipData();
        equipment && slot >= 0)
      equipment->AddItemDurability(slot, -1.0f);
  });
}

} // namespace Furrowkin
