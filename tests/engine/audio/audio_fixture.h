/*
 * Puts each audio test in a reset world with an empty clip cache, full listener volume and an
 * audio system on a null device. Tests write silent clips to a folder named after the running
 * test, attach them to sources and step the world by fixed deltas, so playing time follows
 * simulated frames. TearDown repeats the resets, because the world, the clip cache and the
 * listener volume are global.
 */
#pragma once
// A headless world with the audio system on a null device of a few voices,
// and a helper to write small WAV files of a given length.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace testing_audio {

class AudioTest : public ::testing::Test {
protected:
  static constexpr int kVoices = 4;

  void SetUp() override {
    engine::World::Get().Reset();
    engine::SetContentFolder(FURROWKIN_CONTENT_DIR);
    engine::AudioClip::ClearCache();
    engine::AudioListener::SetVolume(1.0f);
    folder_ = std::filesystem::temp_directory_path() /
              ("furrowkin-audio-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
    auto device = std::make_unique<engine::NullAudioDevice>(kVoices);
    // Taken before the move gives the device to the audio system; device_ only observes and must
    // not be used after Shutdown.
    device_ = device.get();
    engine::AudioSystem::Start(std::move(device));
  }
  void TearDown() override {
    // The world goes first, while the audio system its sources play on still exists.
    engine::World::Get().Reset();
    engine::AudioSystem::Shutdown();
    engine::AudioClip::ClearCache();
    engine::AudioListener::SetVolume(1.0f);
    std::filesystem::remove_all(folder_);
  }

  void Frames(int n, float delta = 1.0f / 30.0f) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(delta);
  }

  // A silent mono 8 kHz WAV file of `seconds`, loaded as a clip.
  std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
    auto u32 = [](uint32_t v) {
      return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    // Truncated to whole samples, then two bytes each: 0.2 s gives 1600 samples and 3200 bytes.
    uint32_t data = uint32_t(seconds * 8000) * 2;
    std::string bytes = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) +
                        std::string("\x01\x00\x01\x00", 4) + u32(8000) + u32(16000) +
                        std::string("\x02\x00\x10\x00", 4) + "data" + u32(data) +
                        std::string(data, '\0');
    auto path = folder_ / (name + ".wav");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return engine::AudioClip::Load(path.string());
  }

  engine::AudioSource* Source(const std::string& name, std::shared_ptr<engine::AudioClip> clip) {
    auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
    source->play_on_awake = false;
    source->SetClip(std::move(clip));
    return source;
  }

  std::filesystem::path folder_;
  engine::NullAudioDevice* device_ = nullptr;
};

} // namespace testing_audio
