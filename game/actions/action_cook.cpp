#include "game/actions/action_cook.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/player/player_character_inventory.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionCook)

bool ActionCook::CanDoAction(PlayerCharacter* character, ItemSlot*, Selectable*) const {
  return ActionTools::HasEnergy(character, energy);
}

void ActionCook::DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const {
  if (!character || !select) return;
  InventorySlot islot = ActionTools::SlotOf(slot);
  character->TriggerAnim(PlayerCharacterAnim::AnimName(character, &PlayerCharacterAnim::use_anim),
                         select->GetPosition());
  const ItemData* cooked = cooked_item;
  float cost = energy;
  character->TriggerProgressBusy(this, duration, [character, islot, cooked, cost] {
    if (islot.inventory) islot.inventory->RemoveItemAt(islot.slot, 1);
    if (PlayerCharacterInventory* inventory = ActionTools::Inventory(character);
        inventory && cooked)
      inventory->GainItem(cooked, 1);
    ActionTools::SpendEnergy(character, cost);
  });
}

} // namespace Furrowkin
