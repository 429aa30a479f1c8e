#include "game/ui/key_hints_ui.h"

#include "game/player/player_controls.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/text.h"

namespace Furrowkin {

FK_COMPONENT(KeyHintsUI)

void KeyHintsUI::Awake() {
  if (!text.Get()) text = gameObject().GetComponent<engine::Text>();
}

void KeyHintsUI::Update() {
  timer_ += engine::Time::UnscaledDeltaTime();
  if (timer_ < refresh_rate) return;
  timer_ = 0.0f;
  PlayerControls* controls = PlayerControls::Get(player_id);
  std::string line = controls && !controls->IsGamePad() ? HintLine(*controls) : std::string();
  if (line == shown_) return;
  shown_ = line;
  if (engine::Text* t = text.Get()) t->SetText(line);
}

std::string KeyHintsUI::HintLine(const PlayerControls& controls) {
  std::string line;
  for (const PlayerControls::Binding& binding : PlayerControls::Bindings()) {
    if (!line.empty()) line += "   ";
    line += std::string(engine::KeyName(controls.*binding.key)) + " " + engine::Tr(binding.label);
  }
  return line;
}

} // namespace Furrowkin
