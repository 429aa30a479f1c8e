/*
 * Shows and hides a full-screen panel through two game hooks and lets callers put text on it. The
 * last panel to wake is the one the hooks reach.
 */
#include "game/ui/black_panel.h"

#include "game/core/game_hooks.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace Furrowkin {

FK_COMPONENT(BlackPanel)

namespace {

// The hooks look the panel up when called, so they can be installed before one exists.
const bool kHooked = [] {
  GameHooks& hooks = GameHooks::Get();
  hooks.fade_to_black = [] {
    if (BlackPanel* panel = BlackPanel::Get()) panel->Show(false);
  };
  hooks.fade_from_black = [] {
    BlackPanel* panel = BlackPanel::Get();
    if (!panel) return;
    // A hidden panel is first shown at once, so the fade-out has black to start from.
    if (!panel->IsVisible()) panel->Show(true);
    panel->Hide(false);
  };
  return true;
}();

} // namespace

void BlackPanel::Awake() {
  (void)kHooked;
  UIPanel::Awake();
  instance_ = this;
  if (engine::Text* t = text.Get()) t->SetText("");
}

void BlackPanel::OnDestroy() {
  // A newer panel may have registered since; it must stay.
  if (instance_.Get() == this) instance_.Reset();
}

void BlackPanel::ShowText(const std::string& value, bool instant) {
  if (engine::Text* t = text.Get()) t->SetText(value);
  Show(instant);
}

void BlackPanel::Hide(bool instant) {
  UIPanel::Hide(instant);
  if (engine::Text* t = text.Get()) t->SetText("");
}

BlackPanel* BlackPanel::Get() {
  return instance_.Get();
}

} // namespace Furrowkin
