#pragma once
// The fixture of the weather, light and audio tests: the tiny game of
// tests/game/core/content/sky ("field": three weathers weighted 1, 1, 2, a
// sun and the day and night controller; "grove": a default weather outside
// the draw), the audio system on a null device, and the weather and music
// slots of the controller filled as at start-up.

#include "game_scene_fixture.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/render/render_settings.h"
#include "game/core/the_audio.h"
#include "game/core/weather_system.h"

#include <memory>

namespace fk_test {

class SkySceneTest : public GameSceneTest {
protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    previous_content_ = engine::ContentFolder();
    engine::SetContentFolder(CoreContent("sky"));
    {
      engine::LogCapture quiet;
      engine::AssetDatabase::Load(CoreContent("sky"));
    }
    engine::AudioClip::ClearCache();
    engine::AudioListener::SetVolume(1.0f);
    engine::RenderSettings::Reset();
    auto device = std::make_unique<engine::NullAudioDevice>();
    device_ = device.get();
    engine::AudioSystem::Start(std::move(device));
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::AudioSystem::Shutdown();
    engine::AudioClip::ClearCache();
    engine::AudioListener::SetVolume(1.0f);
    engine::RenderSettings::Reset();
    engine::SetContentFolder(previous_content_);
    GameSceneTest::TearDown();
  }

  static Furrowkin::WeatherSystem& Weather() { return *Furrowkin::WeatherSystem::Get(); }
  static Furrowkin::TheAudio& Audio() { return *Furrowkin::TheAudio::Get(); }
  static const Furrowkin::WeatherData* WeatherAsset(const char* name) {
    return engine::AssetDatabase::Get<Furrowkin::WeatherData>(std::string("weathers/") + name);
  }
  // Marks today's draw as done, so that no draw disturbs the test.
  static void SkipTodaysDraw() { Record().SetCustomInt(Weather().WeatherDayKey(), Record().day); }
  // Runs frames for `seconds` of engine time.
  static void Seconds(float seconds, float delta = 1.0f / 60.0f) {
    Frames(int(seconds / delta + 0.5f), delta);
  }

  engine::NullAudioDevice* device_ = nullptr;

private:
  std::filesystem::path previous_content_;
};

} // namespace fk_test
