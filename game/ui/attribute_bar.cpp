/*
 * Polls one attribute of a player every frame and passes its rounded maximum and value to the
 * ProgressBar on the same object. Awake looks up that bar and the HUD above once; the player is
 * looked up anew each frame, so the bar follows a change of player.
 */
#include "game/ui/attribute_bar.h"

#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/ui/player_ui.h"
#include "game/ui/progress_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_COMPONENT(AttributeBar)

void AttributeBar::Awake() {
  parent_ui = gameObject().GetComponentInParent<PlayerUI>();
  bar = gameObject().GetComponent<ProgressBar>();
}

PlayerCharacter* AttributeBar::FindPlayer(const PlayerUI* hud) {
  return hud ? PlayerCharacter::Get(hud->player_id) : PlayerCharacter::GetFirst();
}

void AttributeBar::Update() {
  PlayerCharacter* player = FindPlayer(parent_ui.Get());
  ProgressBar* progress = bar.Get();
  if (!player || !progress) return;
  auto* attributes = player->gameObject().GetComponent<PlayerCharacterAttribute>();
  if (!attributes) return;
  // A value of 49.6 out of 100 is passed on as 50 of 100.
  progress->SetMax(engine::mathf::RoundToInt(attributes->GetAttributeMax(attribute)));
  progress->SetValue(engine::mathf::RoundToInt(attributes->GetAttributeValue(attribute)));
}

} // namespace Furrowkin
