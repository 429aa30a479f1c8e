#include "game/actions/action_build.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/player/player_character.h"
#include "game/player/player_character_craft.h"

namespace Furrowkin {

FK_ASSET(ActionBuild)

bool ActionBuild::CanDoAction(PlayerCharacter*, ItemSlot* slot) const {
  return ActionTools::ItemIn(slot) != nullptr;
}

void ActionBuild::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventorySlot islot = ActionTools::SlotOf(slot);
  PlayerCharacterCraft* craft = ActionTools::Craft(character);
  if (craft && islot.GetItem()) craft->BuildItemBuildMode(islot.inventory, islot.slot);
}

} // namespace Furrowkin
