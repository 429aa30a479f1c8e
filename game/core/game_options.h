#pragma once
// The options a player sets for this machine rather than for one save, kept
// in the preferences and applied at once:
//
//   "music_volume", "sfx_volume"  0 .. 1; they win over a save's own volumes
//                                 (the record keeps a copy, saved with it)
//   "ui_scale"                    the HUD and menus' size (engine::CanvasScaler)
//   "fullscreen"                  1: the whole desktop, 0: a window
//
// The language ("language") is engine::Language's; the key bindings
// ("key_" + the binding's name) are PlayerControls'.

namespace Furrowkin {

class PlayerData;

class GameOptions {
public:
  static float MusicVolume();
  static float SfxVolume();
  // Clamped to 0 .. 1, stored, copied into the current record and heard at
  // once (TheAudio::RefreshVolume).
  static void SetMusicVolume(float volume);
  static void SetSfxVolume(float volume);
  // The stored volumes into this record (a scene's audio calls it as it
  // starts); nothing for the volumes never set.
  static void ApplyVolumes(PlayerData& record);

  static float UIScale();
  static void SetUIScale(float scale);

  static bool IsFullscreen();
  // Stored, and the open window follows (none in headless runs).
  static void SetFullscreen(bool fullscreen);
};

} // namespace Furrowkin
