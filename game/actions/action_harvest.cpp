#include "game/actions/action_harvest.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/crops/plant.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/player/player_character_inventory.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionHarvest)

bool ActionHarvest::CanDoAction(PlayerCharacter* character, Selectable* select) const {
  Plant* plant = select ? select->gameObject().GetComponent<Plant>() : nullptr;
  return plant && plant->HasFruit() && ActionTools::HasEnergy(character, energy);
}

void ActionHarvest::DoAction(PlayerCharacter* character, Selectable* select) const {
  Plant* plant = select ? select->gameObject().GetComponent<Plant>() : nullptr;
  if (!character || !plant) return;
  character->TriggerAnim(PlayerCharacterAnim::AnimName(character, &PlayerCharacterAnim::take_anim),
                         plant->transform().Position());
  engine::Handle<Plant> target(plant);
  float cost = energy;
  character->TriggerBusy(this, 0.5f, [character, target, cost] {
    ActionTools::SpendEnergy(character, cost);
    Harvest(target.Get(), character);
  });
}

bool ActionHarvest::Harvest(Plant* plant, PlayerCharacter* character) {
  if (!plant || !character || !plant->fruit || !plant->HasFruit()) return false;
  auto* inventory = character->gameObject().GetComponent<PlayerCharacterInventory>();
  if (!inventory || !inventory->CanTakeItem(plant->fruit, 1)) return false;
  inventory->GainItem(plant->fruit, 1, plant->GetFruitPosition());
  plant->OnHarvested();
  return true;
}

} // namespace Furrowkin
