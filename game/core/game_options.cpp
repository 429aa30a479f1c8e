#include "game/core/game_options.h"

#include "game/core/player_data.h"
#include "game/core/the_audio.h"

#include "engine/core/prefs.h"
#include "engine/render/window.h"
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Furrowkin {

namespace {

constexpr std::string_view kMusicKey = "music_volume";
constexpr std::string_view kSfxKey = "sfx_volume";
constexpr std::string_view kFullscreenKey = "fullscreen";

float Clamp01(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

float StoredVolume(std::string_view key) {
  return Clamp01(engine::Prefs::GetFloat(key, 1.0f));
}

void StoreVolume(std::string_view key, float volume, float PlayerData::*field) {
  volume = Clamp01(volume);
  engine::Prefs::SetFloat(key, volume);
  if (PlayerData* record = PlayerData::Get()) record->*field = volume;
  if (TheAudio* audio = TheAudio::Get()) audio->RefreshVolume();
}

} // namespace

float GameOptions::MusicVolume() {
  return StoredVolume(kMusicKey);
}

float GameOptions::SfxVolume() {
  return StoredVolume(kSfxKey);
}

void GameOptions::SetMusicVolume(float volume) {
  StoreVolume(kMusicKey, volume, &PlayerData::music_volume);
}

void GameOptions::SetSfxVolume(float volume) {
  StoreVolume(kSfxKey, volume, &PlayerData::sfx_volume);
}

void GameOptions::ApplyVolumes(PlayerData& record) {
  if (engine::Prefs::HasKey(kMusicKey)) record.music_volume = MusicVolume();
  if (engine::Prefs::HasKey(kSfxKey)) record.sfx_volume = SfxVolume();
}

float GameOptions::UIScale() {
  return engine::CanvasScaler::UserScale();
}

void GameOptions::SetUIScale(float scale) {
  engine::CanvasScaler::SetUserScale(scale);
}

bool GameOptions::IsFullscreen() {
  return engine::Prefs::GetInt(kFullscreenKey, 0) != 0;
}

void GameOptions::SetFullscreen(bool fullscreen) {
  engine::Prefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
  if (engine::Window* window = engine::Window::Current()) window->SetFullscreen(fullscreen);
}

} // namespace Furrowkin
