#pragma once
// The options screen, opened from the pause menu and the home screen: music
// and effect volumes, the UI scale, fullscreen or a window, the graphics
// preset and the 3D resolution, the language and the keyboard's key
// bindings. Every choice applies at once and is kept in the preferences
// (GameOptions, engine::GraphicsOptions, PlayerControls' bindings,
// engine::Language).
//
// Each row is a MenuButton (arrows / pad up and down, Return / A to change
// it); a click steps the value round. A key row waits for the next key and
// binds it (a key another action had is swapped to that action).

#include "game/ui/ui_slot_panel.h"

#include "engine/input/key_code.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace Furrowkin {

class OptionsPanel : public UISlotPanel {
public:
  // Seconds a key row waits for a key.
  static constexpr float kListenTime = 5.0f;
  static constexpr float kVolumeStep = 0.25f;

  // ---- settings: the value texts of the rows ----
  engine::Handle<engine::Text> music_value;
  engine::Handle<engine::Text> sfx_value;
  engine::Handle<engine::Text> scale_value;
  engine::Handle<engine::Text> display_value;
  engine::Handle<engine::Text> graphics_value;
  engine::Handle<engine::Text> render_scale_value;
  engine::Handle<engine::Text> language_value;
  std::vector<engine::Handle<engine::Text>> key_values; // one per binding, in their order

  FK_REFLECT_DERIVED(OptionsPanel, UISlotPanel)
  FK_FIELD(music_value)
  FK_FIELD(sfx_value)
  FK_FIELD(scale_value)
  FK_FIELD(display_value)
  FK_FIELD(graphics_value)
  FK_FIELD(render_scale_value)
  FK_FIELD(language_value)
  FK_FIELD(key_values)
  FK_REFLECT_END

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Show(bool instant = false) override;

  // Shows the screen (the home screen's button).
  void Open() { Show(false); }
  void OnClickMusic();
  void OnClickSfx();
  void OnClickScale();
  void OnClickDisplay();
  // The graphics preset, low / medium / high (it brings its own 3D
  // resolution), and the 3D view's resolution against the window's.
  void OnClickGraphics();
  void OnClickRenderScale();
  void OnClickLanguage();
  void OnClickClose();
  // The key rows: the binding of that index waits for a key.
  void ListenForKey(int binding_index);
  void OnClickKey0();
  void OnClickKey1();
  void OnClickKey2();
  void OnClickKey3();
  void OnClickKey4();
  void OnClickKey5();
  void OnClickKey6();

  // A key row is waiting (this frame included: the key that ended the wait
  // does nothing else).
  bool IsListening() const;
  void RefreshValues();

  // The next value of a stepped option, wrapping round.
  static float NextVolume(float volume);
  static float NextScale(float scale);
  static float NextRenderScale(float scale);

  static OptionsPanel* Get();

private:
  int listening_ = -1;
  float listen_timer_ = 0.0f;
  uint64_t listen_frame_ = 0; // the frame the wait began or ended
  static inline engine::Handle<OptionsPanel> instance_;
};

} // namespace Furrowkin
