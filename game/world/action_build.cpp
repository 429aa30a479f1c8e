/*
 * Offers building for a slot that holds an item, then hands the slot's inventory and index to the
 * character's crafting component.
 */
#include "game/world/action_build.h"

#include "engine/core/type_registry.h"
#include "game/player/player_character.h"
#include "game/player/player_character_craft.h"
#include "game/world/action_tools.h"

namespace Furrowkin {

FK_ASSET(ActionBuild)

bool ActionBuild::CanDoAction(PlayerCharacter*, ItemSlot* slot) const {
  return ActionTools::ItemIn(slot) != nullptr;
}

void ActionBuild::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventorySlot islot = ActionTools::SlotOf(slot);
  PlayerCharacterCraft* craft = ActionTools::Craft(character);
  // The item is tested here too, so a slot emptied since CanDoAction starts nothing.
  if (craft && islot.GetItem()) craft->BuildItemBuildMode(islot.inventory, islot.slot);
}

} // namespace Furrowkin
