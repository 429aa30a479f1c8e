#include "game/actions/action_collect_product.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/creatures/animal_livestock.h"
#include "game/player/player_character.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionCollectProduct)

AnimalLivestock* ActionCollectProduct::AnimalOf(const Selectable* select) {
  return select ? select->gameObject().GetComponent<AnimalLivestock>() : nullptr;
}

bool ActionCollectProduct::CanDoAction(PlayerCharacter*, Selectable* select) const {
  AnimalLivestock* animal = AnimalOf(select);
  return animal && animal->HasProduct();
}

void ActionCollectProduct::DoAction(PlayerCharacter* character, Selectable* select) const {
  AnimalLivestock* animal = AnimalOf(select);
  if (!character || !animal) return;
  character->TriggerAnim("Take", animal->transform().Position());
  engine::Handle<AnimalLivestock> target(animal);
  character->TriggerBusy(this, kCollectTime, [character, target] {
    if (AnimalLivestock* giver = target.Get()) giver->CollectProduct(character);
  });
}

} // namespace Furrowkin
