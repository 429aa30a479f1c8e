#pragma once
// The audio system: owns the sound device, hands its voices to the sources
// that play, applies the listener's master volume, and once a frame notices
// which sounds have ended. A machine with no sound device is not an error:
// the game runs silent on the null device and says so once in the log.
//
//   engine::AudioSystem::Start();          // the sound card, or silence
//   source->SetClip(engine::AudioClip::Load("sounds/hoe.wav"));
//   source->Play();

#include "engine/core/world.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;
class AudioDevice;
class AudioSource;
class DeviceClip;

enum class AudioBackend {
  Auto, // the sound card through SDL_mixer, else silent
  Null, // always silent (headless runs, tests)
};

class AudioSystem final : public EngineSystem {
public:
  // The running system, or nullptr when none was started.
  static AudioSystem* Get();
  // Opens the device and joins the World. A second Start replaces the first.
  static AudioSystem& Start(AudioBackend backend = AudioBackend::Auto);
  static AudioSystem& Start(std::unique_ptr<AudioDevice> device);
  // Stops every sound, closes the device and leaves the World.
  static void Shutdown();

  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;

  AudioDevice& device() { return *device_; }
  bool IsSilent() const;

  // Decodes a clip now rather than on its first Play.
  void Preload(const AudioClip& clip);

  // ---- what sources ask for ----
  // Starts `source`'s clip on a free voice, taking one from a less important
  // sound when all are busy; false when no voice could be had.
  bool Play(AudioSource& source);
  void Stop(AudioSource& source);
  // Pushes the source's volume (times the listener's) to its voice.
  void ApplyVolume(AudioSource& source);
  // The source is going away: stop it and forget it.
  void Forget(AudioSource& source);
  // Re-applies every playing voice's volume (the listener volume changed).
  void RefreshVolumes();

  // ---- the frame ----
  // Advances the device clock by `real_seconds` and ends the sounds that
  // finished. EndFrame calls it with the frame's unscaled time.
  void Update(double real_seconds);
  int SystemOrder() const override { return 100; }
  void EndFrame() override;
  void WorldReset() override;

  int PlayingCount() const;

private:
  const DeviceClip* Decoded(const AudioClip& clip);
  int FindVoice(int priority);
  void Release(int voice);

  std::unique_ptr<AudioDevice> device_;
  // Decoded samples by clip path (nullptr: failed, reported once). Declared
  // after device_ so it is freed while the device is still open.
  std::unordered_map<std::string, std::unique_ptr<DeviceClip>> decoded_;
  std::vector<AudioSource*> voice_owner_;
};

} // namespace engine
