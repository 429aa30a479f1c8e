#include "game/actions/action_collect_product_fill.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_collect_product.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/creatures/animal_livestock.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/world/selectable.h"

#include <string>

namespace Furrowkin {

FK_ASSET(ActionCollectProductFill)

namespace {

AnimalLivestock* AnimalOf(const Selectable* select) {
  return ActionCollectProduct::AnimalOf(select);
}
constexpr float kCollectTime = ActionCollectProduct::kCollectTime;

} // namespace

bool ActionCollectProductFill::CanDoAction(PlayerCharacter*, ItemSlot* slot,
                                           Selectable* select) const {
  AnimalLivestock* animal = AnimalOf(select);
  return animal && ActionTools::ItemIn(slot) && (!merge_target || select->HasGroup(merge_target)) &&
         animal->HasProduct();
}

// The container is taken from the slot it was in when the action started;
// if the player moved it away meanwhile, nothing is collected.
void ActionCollectProductFill::DoAction(PlayerCharacter* character, ItemSlot* slot,
                                        Selectable* select) const {
  AnimalLivestock* animal = AnimalOf(select);
  const ItemData* container = ActionTools::ItemIn(slot);
  if (!character || !animal || !container) return;
  InventorySlot from = ActionTools::SlotOf(slot);
  character->TriggerAnim("Take", animal->transform().Position());
  engine::Handle<AnimalLivestock> target(animal);
  std::string container_id = container->id;
  character->TriggerBusy(this, kCollectTime, [character, target, from, container_id] {
    AnimalLivestock* giver = target.Get();
    const ItemData* held = from.GetItem();
    if (!giver || !giver->HasProduct() || !held || held->id != container_id) return;
    from.inventory->RemoveItemAt(from.slot, 1);
    giver->CollectProduct(character);
  });
}

} // namespace Furrowkin
