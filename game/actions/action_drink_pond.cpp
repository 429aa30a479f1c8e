#include "game/actions/action_drink_pond.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionDrinkPond)

void ActionDrinkPond::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (!character || !select) return;
  character->TriggerAnim(PlayerCharacterAnim::AnimName(character, &PlayerCharacterAnim::take_anim),
                         select->GetPosition());
  const ActionDrinkPond* drink = this; // assets outlive every scene
  character->TriggerBusy(this, 0.5f, [character, drink] {
    ActionTools::AddAttribute(character, AttributeType::Health, drink->drink_hp);
    ActionTools::AddAttribute(character, AttributeType::Energy, drink->drink_energy);
    ActionTools::AddAttribute(character, AttributeType::Hunger, drink->drink_hunger);
    ActionTools::AddAttribute(character, AttributeType::Happiness, drink->drink_happy);
    ActionTools::AddAttribute(character, AttributeType::Thirst, drink->drink_thirst);
  });
}

} // namespace Furrowkin
