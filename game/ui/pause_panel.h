#pragma once
// The pause menu, shown while the player has paused the game: resume, save,
// load the last save, a new game, the options and the sound switch. The
// sound button shows `speaker_on` while the master volume is above 0.1.

#include "game/ui/game_menu_panel.h"

#include <string>

namespace engine {
class UIImage;
}

namespace Furrowkin {

class PausePanel : public GameMenuPanel {
public:
  static constexpr float kSoundOnThreshold = 0.1f;

  engine::Handle<engine::UIImage> speaker_btn;
  std::string speaker_on; // picture paths
  std::string speaker_off;

  FK_REFLECT_DERIVED(PausePanel, GameMenuPanel)
  FK_FIELD(speaker_btn)
  FK_FIELD(speaker_on)
  FK_FIELD(speaker_off)
  FK_REFLECT_END

  PausePanel() {
    refresh_rate = 0.1f;
    slots_per_row = 99;
    display_speed = 4.0f;
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnClickSave();
  void OnClickMusicToggle();
  void OnClickOptions();
  void Hide(bool instant = false) override;

  static PausePanel* Get();

private:
  static inline engine::Handle<PausePanel> instance_;
};

} // namespace Furrowkin
