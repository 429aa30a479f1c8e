#pragma once
// What the pause and the game-over menus share: loading the last save and
// starting a new game, each behind the black panel's fade (one second, which
// the game's pause does not hold up).
//
// One load or new game at a time: a second click while the first runs does
// nothing. "New game" over an existing save asks first (ConfirmPanel). A
// load that fails puts the black panel back as it was, keeps the record the
// player had and says so in the menu's `message` line.

#include "game/ui/ui_slot_panel.h"

#include "engine/core/routine.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace Furrowkin {

class GameMenuPanel : public UISlotPanel {
public:
  static constexpr float kFadeWait = 1.0f;

  // ---- settings ----
  engine::Handle<engine::Text> message; // a line for what went wrong (optional)

  FK_REFLECT_DERIVED(GameMenuPanel, UISlotPanel)
  FK_FIELD(message)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  // The last save if there is one, else a new game.
  void OnClickLoad();
  // A new game under the last save's name, in this scene (asks first when
  // that save exists).
  void OnClickNew();

  // ---- the two routines (the menus' buttons end here) ----
  void StartLoad();
  void StartNewGame();
  // A load or new game is under way (in this scene).
  static bool IsBusy();

protected:
  void ShowMessage(std::string_view source_text);

private:
  enum class Kind { Load, New };
  void Begin(Kind kind);
  static engine::Routine Run(engine::Handle<GameMenuPanel> panel, Kind kind);
  static inline engine::Handle<GameMenuPanel> running_;
};

} // namespace Furrowkin
