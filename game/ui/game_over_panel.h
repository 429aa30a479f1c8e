#pragma once
// The menu shown once the player character has been dead for two seconds:
// load the last save or start anew (GameMenuPanel's two routines).

#include "game/ui/game_menu_panel.h"

namespace Furrowkin {

class GameOverPanel : public GameMenuPanel {
public:
  FK_REFLECT_DERIVED(GameOverPanel, GameMenuPanel)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  static GameOverPanel* Get();

private:
  static inline engine::Handle<GameOverPanel> instance_;
};

} // namespace Furrowkin
