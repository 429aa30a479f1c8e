// The SDL_mixer device on SDL's dummy driver (plays silently, in real
// time), and the fall-back to silence when no device opens.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using engine::AudioBackend;
using engine::AudioSystem;

// Sets an environment variable for one test, then puts the old value back.
class ScopedEnv {
public:
  // Only the pointer to the name is kept, so the name must outlive this object, as a literal does.
  // The old value is copied before setenv, which may invalidate what getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty())
      unsetenv(name_);
    else
      setenv(name_, old_.c_str(), 1);
  }

private:
  const char* name_;
  std::string old_;
};

class SdlAudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::SetContentFolder(FURROWKIN_CONTENT_DIR);
    engine::AudioClip::ClearCache();
  }
  void TearDown() override {
    // Objects with sources go before the audio system they play through.
    engine::World::Get().Reset();
    AudioSystem::Shutdown();
    engine::AudioClip::ClearCache();
  }
  // Runs real-time frames until `done` or `seconds` pass; true when done.
  template <typename F> bool FramesUntil(F done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      // The dummy driver plays in real time, so stepping the world alone would not bring a clip to
      // its end. The sleep keeps the 0.01 s frames roughly in step with the clock.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine::World::Get().Frame(0.01f);
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(SdlAudioTest, PlaysWavAndOggOnTheDummyDriver) {
  // Set before Start, because the driver is chosen when the device opens. The old value is back
  // before TearDown runs, since locals of the test body are destroyed first.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioSystem& audio = AudioSystem::Start(AudioBackend::Auto);
  ASSERT_FALSE(audio.IsSilent()) << "the dummy driver should open";

  auto* step = engine::GameObject::Create("steps")->AddComponent<engine::AudioSource>();
  step->SetClip(engine::AudioClip::Load("sounds/steps.wav"));
  auto* music = engine::GameObject::Create("music")->AddComponent<engine::AudioSource>();
  music->SetClip(engine::AudioClip::Load("sounds/music_day.ogg"));
  // Looping keeps the music going however long the wait for the step sound takes.
  music->loop = true;
  ASSERT_NE(step->Clip(), nullptr);
  ASSERT_NE(music->Clip(), nullptr);

  step->Play();
  music->Play();
  EXPECT_TRUE(step->IsPlaying());
  EXPECT_TRUE(music->IsPlaying()) << "the OGG decoded";
  // Five seconds is only the limit; the wait returns on the first frame that finds the step sound
  // finished.
  EXPECT_TRUE(FramesUntil([&] { return !step->IsPlaying(); }, 5.0))
      << "a 0.11 s clip ends in real time";
  EXPECT_TRUE(music->IsPlaying());
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(SdlAudioTest, NoSoundDeviceRunsSilentAndSaysSoOnce) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  // Must exist before the first Start to catch its message.
  engine::LogCapture log;
  EXPECT_TRUE(AudioSystem::Start(AudioBackend::Auto).IsSilent());
  // Starting again is silent too but adds no second line, which the count below checks.
  EXPECT_TRUE(AudioSystem::Start(AudioBackend::Auto).IsSilent());
  EXPECT_EQ(log.Count("runs silent"), 1u);

  // The silent device still keeps time.
  auto* step = engine::GameObject::Create("steps")->AddComponent<engine::AudioSource>();
  step->SetClip(engine::AudioClip::Load("sounds/steps.wav"));
  step->Play();
  EXPECT_TRUE(step->IsPlaying());
  // Ten frames of 0.05 s make 0.5 s of simulated time, well past the 0.11 s clip. Nothing sleeps
  // here, so the silent device must count frame time and not the clock.
  for (int i = 0; i < 10; ++i) engine::World::Get().Frame(0.05f);
  EXPECT_FALSE(step->IsPlaying());
}

} // namespace
