#include "game/ui/options_panel.h"

#include "engine/core/invoke.h"
#include "game/ui/ui_slot.h"

#include "game/core/game_options.h"
#include "game/player/player_controls.h"
#include "game/ui/menu_button.h"
#include "game/ui/the_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/language.h"
#include "engine/i18n/tr.h"
#include "engine/input/input.h"
#include "engine/render/graphics_options.h"
#include "engine/render/render_settings.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace Furrowkin {

FK_COMPONENT(OptionsPanel)

namespace {

constexpr float kScales[] = {0.75f, 0.875f, 1.0f, 1.125f, 1.25f, 1.5f};
constexpr float kRenderScales[] = {0.5f, 0.75f, 1.0f};

std::string PresetTitle(engine::GraphicsPreset preset) {
  switch (preset) {
  case engine::GraphicsPreset::Low:
    return engine::Tr("Low");
  case engine::GraphicsPreset::Medium:
    return engine::Tr("Medium");
  case engine::GraphicsPreset::High:
    break;
  }
  return engine::Tr("High");
}

std::string Percent(float value) {
  return engine::FormatNumber(std::lround(value * 100.0f)) + "%";
}

void SetValue(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

// The first key that went down this frame, or None.
engine::KeyCode KeyDownNow() {
  for (int k = 1; k < engine::kKeyCount; ++k) {
    auto key = static_cast<engine::KeyCode>(k);
    if (engine::Input::GetKeyDown(key)) return key;
  }
  return engine::KeyCode::None;
}

} // namespace

void OptionsPanel::Awake() {
  UISlotPanel::Awake();
  instance_ = this;
  engine::Language::Changed().AddListener(this, [this] { RefreshValues(); });
}

void OptionsPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  if (instance_.Get() == this) instance_.Reset();
  MenuButton::HoldKeys(false);
}

void OptionsPanel::Show(bool instant) {
  listening_ = -1;
  RefreshValues();
  UISlotPanel::Show(instant);
}

void OptionsPanel::Update() {
  UpdateSlotPanel();
  if (!IsVisible()) return;
  if (listening_ >= 0) {
    listen_timer_ += engine::Time::UnscaledDeltaTime();
    const bool same_frame = engine::Time::FrameCount() == listen_frame_;
    engine::KeyCode key = same_frame ? engine::KeyCode::None : KeyDownNow();
    PlayerControls* controls = PlayerControls::Get(0);
    if (key != engine::KeyCode::None && controls) {
      const auto& bindings = PlayerControls::Bindings();
      controls->SetBinding(bindings[listening_].name, key);
      // Every player's controls follow (one keyboard).
      for (PlayerControls* other : PlayerControls::GetAll())
        if (other != controls) other->LoadBindings();
    }
    if (key != engine::KeyCode::None || listen_timer_ > kListenTime) {
      listening_ = -1;
      listen_frame_ = engine::Time::FrameCount();
      MenuButton::HoldKeys(false);
      RefreshValues();
    }
    return;
  }
  if (engine::Time::FrameCount() == listen_frame_) return;
  // In a gameplay scene the UI root gives the pause key to the screen on top;
  // on the home screen it closes this one.
  const bool pause_closes = TheUI::Get() == nullptr;
  for (PlayerControls* controls : PlayerControls::GetAll())
    if (controls->IsPressMenuCancel() || (pause_closes && controls->IsPressPause())) OnClickClose();
}

bool OptionsPanel::IsListening() const {
  return listening_ >= 0 || engine::Time::FrameCount() == listen_frame_;
}

void OptionsPanel::RefreshValues() {
  SetValue(music_value, Percent(GameOptions::MusicVolume()));
  SetValue(sfx_value, Percent(GameOptions::SfxVolume()));
  SetValue(scale_value, Percent(GameOptions::UIScale()));
  SetValue(display_value,
           GameOptions::IsFullscreen() ? engine::Tr("Fullscreen") : engine::Tr("Window"));
  SetValue(graphics_value, PresetTitle(engine::GraphicsOptions::StoredPreset().value_or(
                               engine::GraphicsPreset::High)));
  SetValue(render_scale_value, Percent(engine::RenderSettings::render_scale));
  SetValue(language_value, engine::Language::NativeName(engine::Language::Current()));
  PlayerControls* controls = PlayerControls::Get(0);
  const auto& bindings = PlayerControls::Bindings();
  for (size_t i = 0; i < key_values.size() && i < bindings.size(); ++i) {
    std::string value;
    if (static_cast<int>(i) == listening_)
      value = engine::Tr("Press a key...");
    else if (controls)
      value = std::string(engine::KeyName(controls->*bindings[i].key));
    else
      value = "-";
    SetValue(key_values[i], value);
  }
}

// ---- rows ----

float OptionsPanel::NextVolume(float volume) {
  float next = std::round(volume / kVolumeStep) * kVolumeStep + kVolumeStep;
  return next > 1.0f + 1e-3f ? 0.0f : std::min(next, 1.0f);
}

float OptionsPanel::NextScale(float scale) {
  for (float s : kScales)
    if (s > scale + 1e-3f) return s;
  return kScales[0];
}

void OptionsPanel::OnClickMusic() {
  GameOptions::SetMusicVolume(NextVolume(GameOptions::MusicVolume()));
  RefreshValues();
}

void OptionsPanel::OnClickSfx() {
  GameOptions::SetSfxVolume(NextVolume(GameOptions::SfxVolume()));
  RefreshValues();
}

void OptionsPanel::OnClickScale() {
  GameOptions::SetUIScale(NextScale(GameOptions::UIScale()));
  RefreshValues();
}

void OptionsPanel::OnClickDisplay() {
  GameOptions::SetFullscreen(!GameOptions::IsFullscreen());
  RefreshValues();
}

void OptionsPanel::OnClickGraphics() {
  auto preset = engine::GraphicsOptions::StoredPreset().value_or(engine::GraphicsPreset::High);
  int next = (static_cast<int>(preset) + 1) % 3;
  engine::GraphicsOptions::ChoosePreset(static_cast<engine::GraphicsPreset>(next));
  RefreshValues();
}

float OptionsPanel::NextRenderScale(float scale) {
  for (float s : kRenderScales)
    if (s > scale + 1e-3f) return s;
  return kRenderScales[0];
}

void OptionsPanel::OnClickRenderScale() {
  engine::GraphicsOptions::ChooseRenderScale(NextRenderScale(engine::RenderSettings::render_scale));
  RefreshValues();
}

void OptionsPanel::OnClickLanguage() {
  std::vector<std::string> languages = engine::Language::Available();
  if (languages.size() < 2) return;
  auto at = std::find(languages.begin(), languages.end(), engine::Language::Current());
  if (at == languages.end() || ++at == languages.end()) at = languages.begin();
  engine::Language::Set(*at);
  RefreshValues();
}

void OptionsPanel::OnClickClose() {
  if (IsListening()) return;
  Hide(false);
}

void OptionsPanel::ListenForKey(int binding_index) {
  if (binding_index < 0 || binding_index >= static_cast<int>(PlayerControls::Bindings().size()))
    return;
  listening_ = binding_index;
  listen_timer_ = 0.0f;
  // The key (Return) that chose the row is down this very frame.
  listen_frame_ = engine::Time::FrameCount();
  MenuButton::HoldKeys(true);
  RefreshValues();
}

void OptionsPanel::OnClickKey0() {
  ListenForKey(0);
}
void OptionsPanel::OnClickKey1() {
  ListenForKey(1);
}
void OptionsPanel::OnClickKey2() {
  ListenForKey(2);
}
void OptionsPanel::OnClickKey3() {
  ListenForKey(3);
}
void OptionsPanel::OnClickKey4() {
  ListenForKey(4);
}
void OptionsPanel::OnClickKey5() {
  ListenForKey(5);
}
void OptionsPanel::OnClickKey6() {
  ListenForKey(6);
}

OptionsPanel* OptionsPanel::Get() {
  return instance_.Get();
}

FK_METHOD(OptionsPanel, Open)
FK_METHOD(OptionsPanel, OnClickMusic)
FK_METHOD(OptionsPanel, OnClickSfx)
FK_METHOD(OptionsPanel, OnClickScale)
FK_METHOD(OptionsPanel, OnClickDisplay)
FK_METHOD(OptionsPanel, OnClickGraphics)
FK_METHOD(OptionsPanel, OnClickRenderScale)
FK_METHOD(OptionsPanel, OnClickLanguage)
FK_METHOD(OptionsPanel, OnClickClose)
FK_METHOD(OptionsPanel, OnClickKey0)
FK_METHOD(OptionsPanel, OnClickKey1)
FK_METHOD(OptionsPanel, OnClickKey2)
FK_METHOD(OptionsPanel, OnClickKey3)
FK_METHOD(OptionsPanel, OnClickKey4)
FK_METHOD(OptionsPanel, OnClickKey5)
FK_METHOD(OptionsPanel, OnClickKey6)

} // namespace Furrowkin
