#include "game/actions/action_dig.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/crops/dig_spot.h"
#include "game/crops/plant.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"

namespace Furrowkin {

FK_ASSET(ActionDig)

bool ActionDig::CanDoAction(PlayerCharacter* character, ItemSlot* slot) const {
  return ActionTools::IsEquipPanelSlot(slot) && ActionTools::HasEnergy(character, energy);
}

void ActionDig::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  if (!character) return;
  glm::vec3 pos = character->GetPosition();
  DigSpot* spot = DigSpot::GetNearest(pos, dig_range);
  Plant* plant = Plant::GetNearest(pos, dig_range);
  glm::vec3 toward =
      spot ? spot->transform().Position() : (plant ? plant->transform().Position() : pos);
  character->TriggerAnim(PlayerCharacterAnim::AnimName(character, &PlayerCharacterAnim::dig_anim),
                         toward);

  engine::Handle<DigSpot> dig_target(spot);
  engine::Handle<Plant> plant_target(plant);
  InventorySlot islot = ActionTools::SlotOf(slot);
  float cost = energy;
  character->TriggerProgressBusy(this, 1.5f, [character, dig_target, plant_target, islot, cost] {
    if (DigSpot* dig = dig_target.Get())
      dig->Dig();
    else if (Plant* dug = plant_target.Get())
      dug->Kill();
    ActionTools::SpendEnergy(character, cost);
    if (islot.inventory) islot.inventory->AddItemDurability(islot.slot, -1.0f);
  });
}

} // namespace Furrowkin
