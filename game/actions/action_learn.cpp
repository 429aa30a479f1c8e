#include "game/actions/action_learn.h"

#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/core/player_notice.h"
#include "game/core/the_audio.h"
#include "game/data/craft_data.h"
#include "game/player/player_character_craft.h"

#include <string>

namespace Furrowkin {

FK_ASSET(ActionLearn)

bool ActionLearn::CanDoAction(PlayerCharacter* character, ItemSlot*) const {
  PlayerCharacterCraft* craft = ActionTools::Craft(character);
  if (!craft) return false;
  for (const CraftData* recipe : learn_list)
    if (recipe && !craft->HasLearnt(recipe->id)) return true;
  return false;
}

void ActionLearn::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  PlayerCharacterCraft* craft = ActionTools::Craft(character);
  if (!craft) return;
  std::string learnt;
  for (const CraftData* recipe : learn_list) {
    if (!recipe || craft->HasLearnt(recipe->id)) continue;
    craft->LearnCraft(recipe->id);
    learnt += (learnt.empty() ? "" : ", ") + engine::Tr(recipe->title);
  }
  if (!learnt.empty()) PlayerNotice::Post(engine::Tr("Learnt: {0}", {learnt}));
  if (TheAudio* audio = TheAudio::Get(); audio && !learn_audio.empty())
    audio->PlaySFX("learn", learn_audio, 0.8f);
  InventorySlot islot = ActionTools::SlotOf(slot);
  if (destroy_on_learn && islot.inventory) islot.inventory->RemoveItemAt(islot.slot, 1);
}

} // namespace Furrowkin
