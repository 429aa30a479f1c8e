#include "game/ui/pause_panel.h"

#include "engine/core/invoke.h"
#include "game/ui/ui_slot.h"

#include "game/core/player_data.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/ui/options_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Furrowkin {

FK_COMPONENT(PausePanel)

void PausePanel::Awake() {
  GameMenuPanel::Awake();
  instance_ = this;
}

void PausePanel::OnDestroy() {
  GameMenuPanel::OnDestroy();
  if (instance_.Get() == this) instance_.Reset();
}

void PausePanel::Update() {
  UpdateSlotPanel();
  const PlayerData* record = PlayerData::Get();
  bool on = record && record->master_volume > kSoundOnThreshold;
  if (engine::UIImage* image = speaker_btn.Get()) {
    const std::string& picture = on ? speaker_on : speaker_off;
    if (!picture.empty() && image->sprite != picture) image->SetSprite(picture);
  }
}

void PausePanel::OnClickSave() {
  TheGame* game = TheGame::Get();
  if (game && game->Save())
    ShowMessage(engine::TrMark("Saved."));
  else
    ShowMessage(engine::TrMark("The game could not be saved."));
}

void PausePanel::OnClickMusicToggle() {
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  record->master_volume = record->master_volume > kSoundOnThreshold ? 0.0f : 1.0f;
  if (TheAudio* audio = TheAudio::Get()) audio->RefreshVolume();
}

void PausePanel::OnClickOptions() {
  if (OptionsPanel* options = OptionsPanel::Get()) options->Show(false);
}

void PausePanel::Hide(bool instant) {
  GameMenuPanel::Hide(instant);
  ShowMessage("");
}

PausePanel* PausePanel::Get() {
  return instance_.Get();
}

FK_METHOD(PausePanel, OnClickSave)
FK_METHOD(PausePanel, OnClickMusicToggle)
FK_METHOD(PausePanel, OnClickOptions)

} // namespace Furrowkin
