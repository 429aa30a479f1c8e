#include "game/actions/action_cut_plant.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/the_audio.h"
#include "game/crops/plant.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/world/destructible.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionCutPlant)

bool ActionCutPlant::CanDoAction(PlayerCharacter*, Selectable* select) const {
  return select && select->gameObject().GetComponent<Plant>();
}

void ActionCutPlant::DoAction(PlayerCharacter* character, Selectable* select) const {
  Plant* plant = select ? select->gameObject().GetComponent<Plant>() : nullptr;
  if (!character || !plant) return;
  character->TriggerAnim(PlayerCharacterAnim::AnimName(character, &PlayerCharacterAnim::take_anim),
                         plant->transform().Position());
  engine::Handle<Plant> target(plant);
  character->TriggerBusy(this, 0.5f, [target] {
    Plant* cut = target.Get();
    if (!cut) return;
    // Read before the plant is replaced by its first stage.
    Destructible* destruct = cut->GetDestructible();
    cut->GrowPlant(0);
    if (!destruct) return;
    if (TheAudio* audio = TheAudio::Get(); audio && !destruct->death_sound.empty())
      audio->PlaySFX("destruct", destruct->death_sound, 0.8f);
    for (const SData* loot : destruct->loots) destruct->SpawnLoot(loot, 1);
  });
}

} // namespace Furrowkin
