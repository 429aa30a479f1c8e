#include "game/actions/action_hoe.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/player/player_character.h"
#include "game/player/player_character_hoe.h"

namespace Furrowkin {

FK_ASSET(ActionHoe)

bool ActionHoe::CanDoAction(PlayerCharacter*, ItemSlot* slot) const {
  return ActionTools::IsEquipPanelSlot(slot);
}

// The hoe only wears when it actually hoes: a busy or tired character, one
// without a hoe in hand, or a spot that cannot be tilled costs nothing.
void ActionHoe::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  PlayerCharacterHoe* hoe = ActionTools::Hoe(character);
  if (!hoe || !hoe->HoeGround(character->GetPosition() + character->GetFacing() * hoe_range))
    return;
  InventorySlot islot = ActionTools::SlotOf(slot);
  if (islot.inventory) islot.inventory->AddItemDurability(islot.slot, -1.0f);
}

} // namespace Furrowkin
