#include "game/ui/black_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/the_game.h"

namespace Furrowkin {

FK_COMPONENT(BlackPanel)

void BlackPanel::Awake() {
  UIPanel::Awake();
  instance_ = this;
  if (engine::Text* t = text.Get()) t->SetText("");
}

void BlackPanel::Start() {
  UIPanel::Start();
  TheGame* game = TheGame::Get();
  if (!game) return;
  // A gameplay scene starts black and fades in; its scene and day changes
  // fade out again.
  if (!IsVisible()) Show(true);
  Hide(false);
  game->onFadeToBlack.AddListener(this, [this] { Show(false); });
}

void BlackPanel::OnDestroy() {
  // A newer panel may have registered since; it must stay.
  if (instance_.Get() == this) instance_.Reset();
}

void BlackPanel::Show(bool instant) {
  UIPanel::Show(instant);
  SetBlocking(true);
}

void BlackPanel::ShowText(const std::string& value, bool instant) {
  if (engine::Text* t = text.Get()) t->SetSourceText(value);
  Show(instant);
}

void BlackPanel::Hide(bool instant) {
  UIPanel::Hide(instant);
  // Fading away it only darkens: the first click of a new scene reaches it.
  SetBlocking(false);
  if (engine::Text* t = text.Get()) t->SetText("");
}

void BlackPanel::SetBlocking(bool blocking) {
  if (engine::CanvasGroup* group = canvas_group.Get()) group->blocks_raycasts = blocking;
}

BlackPanel* BlackPanel::Get() {
  return instance_.Get();
}

} // namespace Furrowkin
