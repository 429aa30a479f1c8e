#include "game/ui/game_over_panel.h"

#include "engine/core/invoke.h"
#include "game/ui/ui_slot.h"

#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace Furrowkin {

FK_COMPONENT(GameOverPanel)

void GameOverPanel::Awake() {
  GameMenuPanel::Awake();
  instance_ = this;
}

void GameOverPanel::OnDestroy() {
  GameMenuPanel::OnDestroy();
  if (instance_.Get() == this) instance_.Reset();
}

GameOverPanel* GameOverPanel::Get() {
  return instance_.Get();
}

} // namespace Furrowkin
