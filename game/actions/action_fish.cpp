#include "game/actions/action_fish.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/world/item_provider.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionFish)

namespace {

ItemProvider* PondOf(const Selectable* select) {
  return select ? select->gameObject().GetComponent<ItemProvider>() : nullptr;
}

} // namespace

bool ActionFish::CanDoAction(PlayerCharacter* character, Selectable* select) const {
  const ItemProvider* pond = PondOf(select);
  return character && pond && pond->HasItem() && !character->IsSwimming() &&
         ActionTools::EquippedSlotInGroup(character, fishing_rod) >= 0;
}

void ActionFish::DoAction(PlayerCharacter* character, Selectable* select) const {
  ItemProvider* pond = PondOf(select);
  if (!character || !pond || !pond->HasItem()) return;
  character->FaceTorward(pond->transform().Position());
  engine::Handle<ItemProvider> target(pond);
  character->TriggerProgressBusy(this, fish_time, [character, target] {
    ItemProvider* provider = target.Get();
    if (!provider) return;
    // The catch comes even when the pond ran out during the wait.
    provider->RemoveItem();
    provider->GainItem(character, 1);
    if (PlayerCharacterAttribute* attributes = ActionTools::Attributes(character))
      attributes->GainXP("fishing", kFishingXP);
  });
}

} // namespace Furrowkin
