#include "game/actions/action_gold_coin.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/core/player_character_data.h"
#include "game/player/player_character.h"

namespace Furrowkin {

FK_ASSET(ActionGoldCoin)

void ActionGoldCoin::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventorySlot islot = ActionTools::SlotOf(slot);
  std::shared_ptr<InventoryItemData> coins = islot.GetInventoryItem();
  PlayerCharacterData* record = character ? character->Data() : nullptr;
  if (!record || !coins || coins->quantity <= 0) return;
  int quantity = coins->quantity;
  islot.inventory->RemoveItemAt(islot.slot, quantity);
  record->gold += quantity;
}

void ActionGoldCoin::DoSelectAction(PlayerCharacter* character, ItemSlot* slot) const {
  DoAction(character, slot);
}

} // namespace Furrowkin
