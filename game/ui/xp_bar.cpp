#include "game/ui/xp_bar.h"

#include "game/core/player_character_data.h"
#include "game/data/level_data.h"
#include "game/player/player_character.h"
#include "game/ui/attribute_bar.h"
#include "game/ui/player_ui.h"
#include "game/ui/progress_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <string>

namespace Furrowkin {

FK_COMPONENT(XPBar)

void XPBar::Awake() {
  parent_ui = gameObject().GetComponentInParent<PlayerUI>();
  bar = gameObject().GetComponent<ProgressBar>();
}

void XPBar::Update() {
  PlayerCharacter* player = AttributeBar::FindPlayer(parent_ui.Get());
  ProgressBar* progress = bar.Get();
  PlayerCharacterData* record = player ? PlayerCharacterData::Get(player->player_id) : nullptr;
  if (!record || !progress) return;
  int level = record->GetLevel(level_id);
  int xp = record->GetXP(level_id);
  const LevelData* cur = LevelData::GetLevel(level_id, level);
  const LevelData* next = LevelData::GetLevel(level_id, level + 1);
  progress->SetMin(cur ? std::min(cur->xp_required, xp) : 0);
  progress->SetMax(next ? std::max(next->xp_required, xp) : xp);
  progress->SetValue(xp);
  if (engine::Text* text = level_txt.Get())
    text->SetSourceText("Level {0}", {engine::FormatNumber(level)});
}

} // namespace Furrowkin
